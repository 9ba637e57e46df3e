#include "platform/TweenRunner.h"

#include <algorithm>

#include "platform/Image.h"
#include "platform/Tween.h"

namespace platform {

TweenRunner::Registry& TweenRunner::Get() {
  static Registry registry;
  return registry;
}

TweenId TweenRunner::Register(Tween* pTween) {
  Registry& r = Get();
  pTween->mId = r.mNextId++;
  r.mIndex[pTween->mId] = pTween;
  return pTween->mId;
}

TweenHandle TweenRunner::Add(std::unique_ptr<Tween> pTween) {
  TweenId id = Register(pTween.get());
  // Appended at the end: a step in progress never reaches it, so it starts on the next one.
  Get().mTweens.push_back(std::move(pTween));
  return TweenHandle(id);
}

Tween* TweenRunner::Find(TweenId pId) {
  if (pId == 0) return nullptr;
  Registry& r = Get();
  auto it = r.mIndex.find(pId);
  return it == r.mIndex.end() ? nullptr : it->second;
}

std::unique_ptr<Tween> TweenRunner::Take(Tween* pTween) {
  for (auto& slot : Get().mTweens) {
    // The empty slot stays until the sweep, so a running step's indices hold.
    if (slot.get() == pTween) return std::move(slot);
  }
  return nullptr;
}

void TweenRunner::Forget(const Tween* pTween) {
  Get().mIndex.erase(pTween->mId);
  for (const Tween::Step& s : pTween->mSteps) Forget(s.mTween.get());
}

void TweenRunner::Step(float pDeltaTime, float pUnscaledDeltaTime) {
  Registry& r = Get();
  ++r.mStepDepth;
  // Only the tweens that existed when the step began; the vector may grow meanwhile, so it is
  // indexed afresh each time.
  size_t count = r.mTweens.size();
  for (size_t i = 0; i < count; ++i) {
    Tween* tween = r.mTweens[i].get();
    if (!tween || tween->IsOver()) continue;
    tween->Advance(tween->mRealTime ? pUnscaledDeltaTime : pDeltaTime);
  }
  --r.mStepDepth;
  Sweep();
}

void TweenRunner::KillAllOf(const Object* pObject) {
  if (!pObject) return;
  for (auto& [id, tween] : Get().mIndex) {
    if (tween->mOwner == pObject) tween->Kill();
  }
  Sweep();
}

void TweenRunner::KillAllOf(const Component* pComponent) {
  if (!pComponent) return;
  for (auto& [id, tween] : Get().mIndex) {
    if (tween->mImage && static_cast<const Component*>(tween->mImage) == pComponent) tween->Kill();
  }
  Sweep();
}

void TweenRunner::Clear() {
  Registry& r = Get();
  for (auto& [id, tween] : r.mIndex) tween->Kill();
  Sweep();
}

int TweenRunner::GetActiveCount() {
  int count = 0;
  for (const auto& tween : Get().mTweens) {
    if (tween && !tween->IsOver()) ++count;
  }
  return count;
}

bool TweenRunner::IsAnyMoving(bool pGameTimeRuns) {
  for (const auto& tween : Get().mTweens) {
    if (tween && !tween->IsOver() && (pGameTimeRuns || tween->mRealTime)) return true;
  }
  return false;
}

void TweenRunner::Sweep() {
  Registry& r = Get();
  // Killed tweens are only marked while a step runs; they are freed once it is over.
  if (r.mStepDepth > 0) return;
  std::erase_if(r.mTweens, [](const std::unique_ptr<Tween>& t) {
    if (!t) return true;
    if (!t->IsOver()) return false;
    Forget(t.get());
    return true;
  });
}

}  // namespace platform
