#pragma once
#include <span>

#include "frame/GameEnums.h"

// The moves the game state may make. A level starts only as a game scene loads (from the
// menu, the result screen or the pause screen's restart); within the scene on screen the state
// goes between play and pause, on to the deciding of the level and its result, and from the
// pause or result screen to the menu. The state's one writer (GameDefine::SetGameState) and
// the bot's checker of the rules both hold the game to this table.
class GameStateTable {
 public:
  struct Step {
    GameState mFrom;
    GameState mTo;
    bool mNewLevel;  // made by a game scene being loaded, not within the scene on screen
  };
  static std::span<const Step> Steps();

  // Whether the table holds the move from pFrom to pTo, made by a game scene being loaded
  // (pNewLevel) or within the scene on screen. Staying in a state is no move: false.
  static bool Allows(GameState pFrom, GameState pTo, bool pNewLevel);
  // The move made either way.
  static bool Allows(GameState pFrom, GameState pTo);

  // "menu", "play", "pause", "deciding" or "result".
  static const char* Name(GameState pState);
};
