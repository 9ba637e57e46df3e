#pragma once
#include "platform/BackKey.h"
#include "platform/Component.h"

class LevelControl;

// The screen over a paused level: continue, restart the level, or back to the menu. The level
// is frozen while it shows, so everything here runs on real time or counts frames.
class GamePause : public platform::Component {
 public:
  // Spawns the screen under the canvas of pLevel; the caller has paused the level.
  static void Create(LevelControl* pLevel);

  explicit GamePause(LevelControl* pLevel) : mLevel(pLevel) {}

  void OnStart() override;

 private:
  void ClickButton(int pID);
  LevelControl* mLevel = nullptr;
  platform::BackKey::Handler mBack;
};
