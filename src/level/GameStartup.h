#pragma once

// Wires the game's layers together once per process, before the first scene: the prompts the
// shared game state opens, the dialog's level pause and the buttons' click. The lower layers
// call these through hooks because they may not include the features or the level controller
// above them.
class GameStartup {
 public:
  static void Install();
  // Starts the game over the engine before its first scene, once per process, in this order:
  // the shared settings (GameDefine::InitGame), the resource loader, the word lists (they need
  // the language), the native bridge, the sound manager (its clips come through the loader),
  // the advert manager and the leaderboards. Every service is there before any scene asks.
  static void Start();
};
