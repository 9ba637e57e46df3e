#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/TweenHandle.h"
#include "platform/Vector3.h"

namespace platform {
class Object;
}
class LevelControl;
class PlayerInfoUI;
class TargetManager;

// The result screen of a level: level, time, points, total score and title, up to three stars
// for speed, and the way on (menu, and the next level after a win or a replay after a loss).
// Its entrance is a chain of short animations; the buttons come alive when it has run.
class GameOver : public platform::Component {
 public:
  // Spawns the screen of the level pLevel under its canvas; pTargets are the level's idioms.
  static void Create(LevelControl* pLevel, const TargetManager* pTargets);

  GameOver(LevelControl* pLevel, const TargetManager* pTargets) : mLevel(pLevel), mTargets(pTargets) {}

  void OnStart() override;
  void OnDestroy() override;

 private:
  void InitGameOver();
  void InitImage();
  void InitTimeAndLevel();
  void InitStars();
  void BoardScale();
  void BoardScaleOver();
  void StarScale();
  void ShowWord();
  void WordScaleOver();
  platform::Routine ExcuteFunc();
  void ShowAd();
  void InitButton();
  void TipClick();

  void ClickButton(int pID);
  // False when the scene cannot be loaded and the result screen stays.
  bool Menu();
  bool Replay();
  void InfoButton();

  bool mIsWin = false;
  platform::Object* mBoard = nullptr;
  platform::TweenHandle mTween;
  std::vector<platform::Object*> mGreyStarList;
  std::vector<platform::Object*> mYellowStarList;
  platform::Object* mWord = nullptr;
  bool mIsAbleClickButton = false;
  std::int32_t mStarsNum = 0;
  platform::Vector3 mScale{1, 1, 1};
  std::int32_t mStarIndex = 0;
  PlayerInfoUI* mPlayerInfoUI = nullptr;
  LevelControl* mLevel = nullptr;
  const TargetManager* mTargets = nullptr;
};
