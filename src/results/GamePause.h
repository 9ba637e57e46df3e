#pragma once
#include "platform/Component.h"

// The screen over a paused level: continue, restart the level, or back to the menu. The level
// is frozen while it shows, so everything here runs on real time or counts frames.
class GamePause : public platform::Component {
 public:
  // Spawns the screen under the game scene's canvas; the caller has paused the level.
  static void Create();

  void OnStart() override;

 private:
  void ClickButton(int pID);
};
