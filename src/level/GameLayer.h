#pragma once
#include <functional>
#include <vector>

#include "frame/LevelControl.h"
#include "platform/BackKey.h"
#include "platform/Component.h"

namespace platform {
class Object;
}
class GameUI;
class Manager;

using GameEventDelegate = std::function<void()>;

// The controller of a level: sets the scene up, owns the pause switch, counts the playing time
// and ends the level (record, a short delay, the result screen with its sound). It is the one
// place where a level writes what the player achieved: the idioms into the book, the level
// record, and the reports to the leaderboards. It assembles the level's parts and hands each
// the peers it needs; only the start-up wiring, the front end and the tests look it up through
// pInstance.
class GameLayer : public platform::Component, public LevelControl {
 public:
  static inline GameLayer* pInstance = nullptr;
  static GameLayer* GetInstance() { return pInstance; }

  // Subscribers are called in the order they subscribed, each time the game is paused.
  int SubscribePause(GameEventDelegate pDelegate);
  void UnsubscribePause(int pToken);

  void InitGame();
  void SetGameIsPause(bool pVar) override;
  void LoadGameOver(bool pIsWin) override;
  void RecordIdiom(const std::u16string& pIdiom) override;
  platform::Object* GetLevelCanvas() const override { return mGameLayerCanvas; }
  bool IsWin() const override { return mIsWin; }
  float GetGameTime() const override { return mGameTime; }

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  // The level's clock runs while it is played.
  bool WantsFrames() const override;
  void OnDestroy() override;

  platform::Object* mGameLayerCanvas = nullptr;
  GameUI* mGameUI = nullptr;
  Manager* mManager = nullptr;
  float mGameTime = 0.0f;
  bool mIsWin = false;

 private:
  platform::Routine ShowGameTip();
  platform::Routine DelayGameOver(float t);
  std::vector<std::pair<int, GameEventDelegate>> mPauseEvent;
  int mNextPauseToken = 1;
  platform::BackKey::Handler mBack;
};
