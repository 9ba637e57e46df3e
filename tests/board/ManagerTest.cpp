/*
 * Builds boards inside a running test game and checks the cells' geometry, the mapping from a
 * point to a cell, the wait before play begins and the repeatability of a seed. Starting the scene
 * already makes one board; NewBoard asks for another with a chosen difficulty and seed. The side,
 * the cell size and the board counter are static in Manager, so they are read after the board in
 * question is built.
 */
#include "board/Manager.h"

#include <gtest/gtest.h>

#include <string>

#include "board/Block.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/Object.h"
#include "play/TargetManager.h"
#include "BoardProbe.h"
#include "support/ErrorLogGuard.h"

using boardprobe::GameScene;
using boardprobe::NewBoard;
using platform::Vector3;

// The expected numbers depend on each other. In the first row the grid is 6 * 46.25 = 277.5 wide,
// the background adds 15 to make 292.5, and its centre lies at y = -220 + 277.5 / 2 = -81.25. Cell
// (0,0) is centred half a cell in from the corner, at x = -138.75 + 23.125 = -115.625.
TEST(ManagerTest, GridAndBackgroundFollowTheScreenClassAndTheSide) {
  const struct {
    int mWidth, mHeight;
    GameDifficulty mDifficulty;
    int mSide;
    float mBlock;
    Vector3 mLeftBottom;
    Vector3 mCell00;
    float mBoardSide;
    Vector3 mBoardAt;
  } cases[] = {
      // kIPhone, canvas 337.5 wide
      {1080, 1920, GameDifficulty::kSimply, 6, 46.25f, {-138.75f, -220, 0}, {-115.625f, -196.875f, 0}, 292.5f, {0, -81.25f, 0}},
      {1080, 1920, GameDifficulty::kHard, 8, 34.6875f, {-138.75f, -220, 0}, {-121.40625f, -202.65625f, 0}, 292.5f, {0, -81.25f, 0}},
      // kIPad, canvas 450 wide
      {1536, 2048, GameDifficulty::kSimply, 6, 55, {-165, -270, 0}, {-137.5f, -242.5f, 0}, 345, {0, -105, 0}},
      {1536, 2048, GameDifficulty::kHard, 8, 41.25f, {-165, -270, 0}, {-144.375f, -249.375f, 0}, 345, {0, -105, 0}},
      // kIPhoneX, canvas 300 wide
      {1080, 2160, GameDifficulty::kSimply, 6, 45, {-135, -210, 0}, {-112.5f, -187.5f, 0}, 285, {0, -75, 0}},
      // kIPad_1443, canvas 400 wide
      {1200, 1800, GameDifficulty::kSimply, 6, 50, {-150, -260, 0}, {-125, -235, 0}, 315, {0, -110, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mWidth) + "x" + std::to_string(c.mHeight) + " side " + std::to_string(c.mSide));
    TestGame game(GameScene(c.mWidth, c.mHeight));
    Manager* manager = NewBoard(game, c.mDifficulty, 1);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Manager::kMaxX, c.mSide);
    EXPECT_EQ(Manager::kMaxY, c.mSide);
    // Exact comparison works because the expected sizes, such as 34.6875, are held in a float
    // without rounding.
    EXPECT_EQ(Manager::kBlockSize, c.mBlock);
    EXPECT_EQ(manager->mSizeDelta, (Vector3{c.mBlock, c.mBlock, 1}));
    EXPECT_EQ(manager->mLeftBottomPoint, c.mLeftBottom);
    EXPECT_EQ(manager->GetPoint(0, 0), c.mCell00);
    const platform::Object* board = manager->GetObject()->Find("Board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetSize(), (platform::Vector2{c.mBoardSide, c.mBoardSide}));
    EXPECT_EQ(board->GetLocalPosition(), c.mBoardAt);
    for (int x = 0; x < c.mSide; ++x) {
      for (int y = 0; y < c.mSide; ++y) {
        const Block* b = manager->mBlocks[x][y];
        EXPECT_EQ(b->mX, x);
        EXPECT_EQ(b->mY, y);
        EXPECT_EQ(b->GetObject()->GetParent(), manager->GetObject());
        EXPECT_EQ(b->GetObject()->GetLocalPosition(), manager->GetPoint(static_cast<float>(x), static_cast<float>(y)));
      }
    }
  }
}

// GetPoint takes fractional coordinates and puts cell centres at whole numbers, so column 2 spans
// 1.5 to 2.5 and at(2.5f, 3) lies on the edge it shares with column 3. The grid's top edge is at
// row 5.5, which puts at(2, 6.1f) outside.
TEST(ManagerTest, HitTestIncludesEdgesAndGivesTiesToTheSmallerColumnThenRow) {
  TestGame game(GameScene());
  Manager* manager = GameLayer::pInstance->mManager;
  ASSERT_EQ(Manager::kMaxX, 6);
  const float s = Manager::kBlockSize;
  auto at = [&](float x, float y) { return manager->GetPoint(x, y); };
  const struct {
    const char* mName;
    Vector3 mPoint;
    int mX, mY;  // -1: no cell
  } cases[] = {
      {"centre", at(4, 1), 4, 1},
      {"halfway between (2,3) and (3,3)", at(2.5f, 3), 2, 3},
      {"halfway between (3,2) and (3,3)", at(3, 2.5f), 3, 2},
      {"corner of four cells", at(2.5f, 2.5f), 2, 2},
      {"lower-left corner of the grid", manager->mLeftBottomPoint, 0, 0},
      {"upper-right corner of the grid", manager->mLeftBottomPoint + Vector3{6 * s, 6 * s, 0}, 5, 5},
      {"in the background's overhang", manager->mLeftBottomPoint + Vector3{-3, 3 * s, 0}, -1, -1},
      {"above the grid", at(2, 6.1f), -1, -1},
      {"in the margin", {-168, 0, 0}, -1, -1},
  };
  for (const auto& c : cases) {
    const Block* b = manager->GetBlockByUIVec(c.mPoint);
    if (c.mX < 0) {
      EXPECT_EQ(b, nullptr) << c.mName;
      continue;
    }
    ASSERT_NE(b, nullptr) << c.mName;
    EXPECT_EQ(b->mX, c.mX) << c.mName;
    EXPECT_EQ(b->mY, c.mY) << c.mName;
  }
  EXPECT_TRUE(Manager::IsXYLegal(0, 0));
  EXPECT_TRUE(Manager::IsXYLegal(5, 5));
  EXPECT_FALSE(Manager::IsXYLegal(6, 0));
  EXPECT_FALSE(Manager::IsXYLegal(0, -1));
}

// The paused second must not count towards the wait: after it, 0.3 s still leaves the board
// getting ready, and 0.3 + 0.15 = 0.45 s carries it past 0.4.
TEST(ManagerTest, BoardBecomesIdleAfterFourTenthsOfGameTime) {
  TestGame game(GameScene());
  Manager* manager = GameLayer::pInstance->mManager;
  EXPECT_EQ(manager->mWordGameState, WordGameState::kReadyGame);
  EXPECT_FALSE(manager->IsPlayerAbleControll());
  // A pause holds the board back.
  GameLayer::pInstance->SetGameIsPause(true);
  game.StepSeconds(1.0f);
  EXPECT_EQ(manager->mWordGameState, WordGameState::kReadyGame);
  GameLayer::pInstance->SetGameIsPause(false);
  game.StepSeconds(0.3f);
  EXPECT_EQ(manager->mWordGameState, WordGameState::kReadyGame);
  game.StepSeconds(0.15f);
  EXPECT_EQ(manager->mWordGameState, WordGameState::kIdle);
  EXPECT_TRUE(manager->IsPlayerAbleControll());
  // An idle board alone does not give the player control; the game state must allow it too. That
  // state is set through a static call, so it is put back to play afterwards.
  GameDefine::SetGameState(GameState::kInGamePause);
  EXPECT_FALSE(manager->IsPlayerAbleControll());
  GameDefine::SetGameState(GameState::kInGamePlay);
}

// The scene's own board is already counted, hence 1 before the first NewBoard call.
TEST(ManagerTest, EveryBoardCountsSoTheSlotEffectAlternates) {
  TestGame game(GameScene());
  EXPECT_EQ(Manager::mWordEffectNum, 1);
  NewBoard(game, GameDifficulty::kMedium, 2);
  EXPECT_EQ(Manager::mWordEffectNum, 2);
  NewBoard(game, GameDifficulty::kSimply, 3);
  EXPECT_EQ(Manager::mWordEffectNum, 3);
}

// Each call of boardOf runs a whole game of its own, with the seed in the config because the scene
// builds its board during the start. Targets are joined in list order, so a changed order alone
// counts as a difference.
TEST(ManagerTest, TheSeedReproducesTheBoard) {
  auto boardOf = [](std::uint64_t pSeed) {
    TestGame::Config config = GameScene();
    config.mSeed = pSeed;
    TestGame game(config);
    const Manager* manager = GameLayer::pInstance->mManager;
    std::u16string targets;
    for (const auto& word : manager->mTargetManager->mTargetWordList) targets += word + u",";
    return boardprobe::U8(boardprobe::BoardText(*manager)) + " / " + boardprobe::U8(targets);
  };
  const std::string first = boardOf(7);
  EXPECT_EQ(boardOf(7), first);
  EXPECT_NE(boardOf(8), first);
}

TEST(ManagerTest, ABoardObjectWithoutItsPartsSaysSoAndStillBuildsTheCells) {
  ErrorLogGuard::Expect("Manager: child ");
  TestGame game(GameScene());
  // Drops what the scene's own board logged, so that the messages found below were written after
  // this point.
  game.mLog.Clear();
  platform::Object* bare = game.GetEngine().CreateObject("BareBoard");
  Manager* manager = bare->AddComponent<Manager>();
  game.Step(30);
  for (const char* part : {"Board", "TargetManager", "SelectedArea"}) {
    EXPECT_TRUE(game.mLog.Contains(std::string("Manager: child \"") + part + "\" missing", platform::LogLevel::kError))
        << part;
  }
  EXPECT_EQ(manager->mTargetManager, nullptr);
  ASSERT_EQ(manager->mBlocks.size(), static_cast<size_t>(Manager::kMaxX));
  EXPECT_NE(manager->mBlocks[0][0], nullptr);
}
