#pragma once
#include "platform/BackKey.h"
#include "platform/Component.h"
#include "platform/Routine.h"

namespace platform {
class Object;
struct Sprite;
}  // namespace platform

// The menu scene's controller: runs the start-up once, counts visits, offers the three
// difficulties (each continues at its record level), the sound switch and the leaderboards.
class MainMenu : public platform::Component {
 public:
  static inline bool mIsFirstEnterMenu = true;
  static MainMenu* GetIntance() { return sInstance; }

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  // The three difficulties: their click, caption and size on squatter screens.
  void InitDifficultyButtons(float pScreenRatio);
  // The row under the difficulties: sound switch, leaderboards and the idiom book.
  void InitRoundButtons();
  void ClickPlay(int pID);
  void ClickSound();
  void ClickGameCenter();
  void ClickBook();
  void TestButton();
  void UpdateSoundSprite();
  void ShowComment();
  platform::Routine DelayShowComment();
  void KillCoroutinue();
  bool IsAbleClickButton() const;

  static inline MainMenu* sInstance = nullptr;
  platform::Object* mClickDisAbleObj = nullptr;
  platform::Object* mSoundButton = nullptr;
  platform::Object* mGameCenterButton = nullptr;
  const platform::Sprite* mSoundOn = nullptr;
  const platform::Sprite* mSoundOff = nullptr;
  platform::Object* mMenuUI = nullptr;
  platform::RoutineId mCommentCoroutine = 0;
  platform::BackKey::Handler mBack;
};
