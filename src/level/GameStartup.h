#pragma once

// Wires the game's layers together once per process, before the first scene: the start-up
// steps and prompts the shared game state hands on, the dialog's level pause and the buttons'
// click. The lower layers call these through hooks because they may not include the features
// or the level controller above them.
class GameStartup {
 public:
  static void Install();
};
