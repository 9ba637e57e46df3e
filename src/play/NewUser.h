#pragma once
#include "platform/Component.h"

class GameUI;

// The first level's tutorial: a hint 3 s into play, then one every 8 s without a found idiom.
class NewUser : public platform::Component {
 public:
  // pGameUI: the HUD whose hint the tutorial gives.
  explicit NewUser(GameUI* pGameUI) : mGameUI(pGameUI) {}

  // A found idiom restarts the 8 s wait.
  void PlayerHaveFound() { mTimeIndex = 0.0f; }

  void OnStart() override;
  void OnUpdate() override;
  // It counts the seconds to its next hint while the level is played.
  bool WantsFrames() const override;

  float mTimeIndex = 0.0f;
  GameUI* mGameUI = nullptr;
};
