/*
 * Plays a queue of slots on a timer. BeginExcute pops the first slot and OnUpdate the rest; the
 * call that finds the queue empty destroys the object, one interval after the last pop.
 */
#include "play/BoxSmallGroup.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "play/Box.h"

namespace {
constexpr float kInterval = 0.15f;
}

BoxSmallGroup* BoxSmallGroup::Create() {
  platform::Object* object = platform::Engine::Current()->CreateObject("BoxSmallGroup");
  return object->AddComponent<BoxSmallGroup>();
}

void BoxSmallGroup::Add(Box* pBox) {
  if (pBox) mBoxList.push_back(pBox);
}

void BoxSmallGroup::BeginExcute() {
  mTimeIndex = 0.0f;
  ExcuteScale();
}

void BoxSmallGroup::OnUpdate() {
  // The initial -100 marks a dormant group, which stays idle until BeginExcute sets the time to 0.
  if (mTimeIndex < -1.0f) return;
  mTimeIndex += platform::Time::GetDeltaTime();
  if (mTimeIndex >= kInterval) {
    mTimeIndex = 0.0f;
    ExcuteScale();
  }
}

void BoxSmallGroup::ExcuteScale() {
  if (mBoxList.empty()) {
    mTimeIndex = -100.0f;
    GetObject()->Destroy();
    return;
  }
  Box* box = mBoxList.front();
  mBoxList.erase(mBoxList.begin());
  // Assumes four slots: 3 left after the erase gives 1, none left gives 4.
  box->ShowAndScale(5 - static_cast<std::int32_t>(mBoxList.size() + 1));
}
