#include "frame/GameStateTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "support/ErrorLogGuard.h"
#include "support/TestGame.h"

namespace {
using enum GameState;

// The legal way from a level in play into pState.
std::vector<GameState> RouteFromPlay(GameState pState) {
  switch (pState) {
    case kInGamePlay: return {};
    case kInGamePause: return {kInGamePause};
    case kGameWillOver: return {kGameWillOver};
    case kInGameOver: return {kGameWillOver, kInGameOver};
    case kInMenu: return {kInGamePause, kInMenu};
  }
  return {};
}

void MoveTo(GameState pState) {
  if (GameDefine::kGameState == kGameWillOver) GameDefine::SetGameState(kInGameOver);
  GameDefine::SetGameState(kInGamePlay);
  ASSERT_EQ(GameDefine::kGameState, kInGamePlay);
  for (GameState step : RouteFromPlay(pState)) ASSERT_TRUE(GameDefine::SetGameState(step));
}
}  // namespace

// Every move between two different states, through the one writer in a running level: the
// table's moves are made silently, any other is refused with an error naming it, and the
// state stays where it was.
TEST(GameStateTableTest, TheWriterMakesTheTablesMovesAndRefusesEveryOther) {
  struct Case {
    GameState mFrom, mTo;
    bool mAllowed;
  };
  const Case cases[] = {
      {kInMenu, kInGamePlay, true},        {kInMenu, kInGamePause, false},     {kInMenu, kGameWillOver, false},
      {kInMenu, kInGameOver, false},       {kInGamePlay, kInMenu, false},      {kInGamePlay, kInGamePause, true},
      {kInGamePlay, kGameWillOver, true},  {kInGamePlay, kInGameOver, false},  {kInGamePause, kInMenu, true},
      {kInGamePause, kInGamePlay, true},   {kInGamePause, kGameWillOver, false}, {kInGamePause, kInGameOver, false},
      {kGameWillOver, kInMenu, false},     {kGameWillOver, kInGamePlay, false}, {kGameWillOver, kInGamePause, false},
      {kGameWillOver, kInGameOver, true},  {kInGameOver, kInMenu, true},      {kInGameOver, kInGamePlay, true},
      {kInGameOver, kInGamePause, false},  {kInGameOver, kGameWillOver, false},
  };
  TestGame::Config config;
  config.mPlayDifficulty = 1;
  TestGame game(config);
  ASSERT_TRUE(game.Started());
  ErrorLogGuard::Expect("game state: no move from ");
  for (const Case& c : cases) {
    const std::string move = std::string(GameStateTable::Name(c.mFrom)) + " to " + GameStateTable::Name(c.mTo);
    SCOPED_TRACE(move);
    MoveTo(c.mFrom);
    EXPECT_EQ(GameStateTable::Allows(c.mFrom, c.mTo), c.mAllowed);
    platform::Log::Capture log;
    EXPECT_EQ(GameDefine::SetGameState(c.mTo), c.mAllowed);
    EXPECT_EQ(GameDefine::kGameState, c.mAllowed ? c.mTo : c.mFrom);
    const std::string refusal = "game state: no move from " + move + "; it stays " + GameStateTable::Name(c.mFrom);
    EXPECT_EQ(log.Contains(refusal, platform::LogLevel::kError), !c.mAllowed);
    EXPECT_EQ(log.Lines().size(), c.mAllowed ? 0u : 1u);
    // Staying put is no move, and no fault.
    EXPECT_TRUE(GameDefine::SetGameState(GameDefine::kGameState));
  }
}

// A level decided cannot be paused: the pause is refused whole, so game time runs on and the
// result screen comes as it would.
TEST(GameStateTableTest, APauseOnceTheLevelIsDecidedChangesNothing) {
  TestGame::Config config;
  config.mPlayDifficulty = 1;
  TestGame game(config);
  ASSERT_TRUE(game.Started());
  game.Step(30);
  GameLayer::pInstance->LoadGameOver(false);
  ASSERT_EQ(GameDefine::kGameState, kGameWillOver);
  ErrorLogGuard::Expect("game state: no move from deciding to pause");
  platform::Log::Capture log;
  GameLayer::pInstance->SetGameIsPause(true);
  EXPECT_TRUE(log.Contains("game state: no move from deciding to pause; it stays deciding", platform::LogLevel::kError));
  EXPECT_EQ(GameDefine::kGameState, kGameWillOver);
  EXPECT_EQ(platform::Time::GetTimeScale(), 1.0f);
  game.StepSeconds(1.5f);
  EXPECT_EQ(GameDefine::kGameState, kInGameOver);
}
