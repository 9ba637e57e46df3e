#include "frame/GameStateTable.h"

#include <algorithm>
#include <iterator>

namespace {
using enum GameState;

constexpr GameStateTable::Step kSteps[] = {
    {kInMenu, kInGamePlay, true},        // a difficulty chosen in the menu
    {kInGameOver, kInGamePlay, true},    // the next level, or the same one again
    {kInGamePause, kInGamePlay, true},   // restart from the pause screen
    {kInGamePlay, kInGamePause, false},  // the pause button, back, or a dialog opening
    {kInGamePause, kInGamePlay, false},  // continue, or that dialog closing
    {kInGamePlay, kGameWillOver, false},  // the last idiom needed found, or the last life lost
    {kGameWillOver, kInGameOver, false},  // the result screen comes up
    {kInGameOver, kInMenu, false},
    {kInGamePause, kInMenu, false},
};
}  // namespace

std::span<const GameStateTable::Step> GameStateTable::Steps() { return kSteps; }

bool GameStateTable::Allows(GameState pFrom, GameState pTo, bool pNewLevel) {
  return std::any_of(std::begin(kSteps), std::end(kSteps), [&](const Step& s) {
    return s.mFrom == pFrom && s.mTo == pTo && s.mNewLevel == pNewLevel;
  });
}

bool GameStateTable::Allows(GameState pFrom, GameState pTo) {
  return Allows(pFrom, pTo, false) || Allows(pFrom, pTo, true);
}

const char* GameStateTable::Name(GameState pState) {
  switch (pState) {
    case kInMenu: return "menu";
    case kInGamePlay: return "play";
    case kInGamePause: return "pause";
    case kGameWillOver: return "deciding";
    case kInGameOver: return "result";
  }
  return "unknown";
}
