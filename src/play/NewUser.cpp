#include "play/NewUser.h"

#include "frame/GameDefine.h"
#include "platform/Time.h"
#include "play/GameUI.h"

namespace {
// The first hint comes 3 s into play: the count starts at 5 of the 8.
constexpr float kFirstWait = 5.0f;
constexpr float kHintEvery = 8.0f;
}  // namespace

void NewUser::OnStart() { mTimeIndex = kFirstWait; }

bool NewUser::WantsFrames() const { return GameDefine::kGameState == GameState::kInGamePlay; }

void NewUser::OnUpdate() {
  if (GameDefine::kGameState != GameState::kInGamePlay) return;
  mTimeIndex += platform::Time::GetDeltaTime();
  if (mTimeIndex >= kHintEvery) {
    mTimeIndex = 0.0f;
    if (mGameUI) mGameUI->AutoHint();
  }
}
