#pragma once
#include <functional>
#include <string>

#include "platform/BackKey.h"
#include "platform/Component.h"

namespace platform {
class Image;
}

using GameEventDelegate = std::function<void()>;

// The full-screen cover that hides every scene change: fades to black and loads the next
// scene, or fades in from black and removes itself. Runs on the unscaled clock, so it runs
// while paused.
// A scene whose resources have not all arrived yet waits behind the closed curtain.
class ZebPullCurtain : public platform::Component {
 public:
  // False, with the error logged and nothing made, when pLoadSceneName names a scene that cannot
  // be loaded (missing or damaged): the current scene stays on screen and usable.
  static bool Create(bool pIsChangeBlack, GameEventDelegate pDelegate, bool pIsRemove, const std::string& pLoadSceneName);

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  // Its fade runs in its updates; closed and waiting for the next scene's files, it needs a
  // frame only when they may have come (the platform wakes the game then).
  bool WantsFrames() const override { return mBkImage != nullptr && !mWaiting; }

 protected:
  virtual void PullCurtainOver();
  GameEventDelegate mDelegate;

 private:
  static constexpr float kMaxStepSeconds = 0.1f;
  platform::Image* mBkImage = nullptr;
  bool mIsChangeBlack = true;
  bool mIsRemove = false;
  bool mWaiting = false;  // closed, the next scene's files still on their way
  std::string mLoadSceneName;
  platform::BackKey::Handler mBack;

  void SetWaiting(bool pWaiting);
};
