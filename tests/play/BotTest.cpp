/*
 * Plays whole levels through the touch queue, first with a player who knows the answers, then with
 * seeded random gestures. Both work frame by frame: a touch in canvas coordinates becomes a screen
 * touch, the game steps once, and the outcome is read from the live GameLayer, its Manager and
 * TargetManager. The random run also compares each frame with the one before, so its recorded
 * state, lives and found count must be reset whenever a new scene begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/TouchPlan.h"
#include "board/BoardProbe.h"
#include "board/Block.h"
#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "play/GameUI.h"
#include "play/TargetManager.h"
#include "support/TestGame.h"
#include "toolkit/ZebCanvas.h"

using platform::TouchPhase;
using platform::Vector3;

namespace {

// Uses EXPECT_TRUE because ASSERT_TRUE returns without a value and would not compile in a function
// that returns a pointer.
std::unique_ptr<TestGame> StartLevel(int pDifficulty, int pLevel, std::uint64_t pSeed) {
  TestGame::Config config;
  config.mSeed = pSeed;
  config.mPlayDifficulty = pDifficulty;
  config.mPlayLevel = pLevel;
  auto game = std::make_unique<TestGame>(config);
  EXPECT_TRUE(game->Started());
  return game;
}

Vector3 Centre(const Block* pBlock) { return pBlock->GetObject()->GetLocalPosition(); }

// Reads the hidden idioms off the board and drags a finger over each, first character to
// last, as a player would, until the level is decided.
TEST(BotTest, APlayerWhoDragsOverTheHiddenIdiomsWinsEveryLevel) {
  struct Case {
    int mDifficulty;
    int mLevel;
  };
  const Case cases[] = {{1, 1}, {1, 4}, {2, 2}, {2, 7}, {3, 3}, {3, 12}};
  for (const Case& c : cases) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE("difficulty " + std::to_string(c.mDifficulty) + " level " + std::to_string(c.mLevel) + " seed " +
                   std::to_string(seed));
      auto game = StartLevel(c.mDifficulty, c.mLevel, seed);
      game->StepSeconds(0.5f);
      Manager* board = GameLayer::pInstance->mManager;
      TargetManager* targets = board->mTargetManager;
      const std::vector<std::u16string> hidden = targets->mTargetWordList;
      ASSERT_GE(hidden.size(), 6u);
      // At most nine idioms are needed: with 11 hidden, the ninth find decides the level and the
      // loop breaks before the tenth.
      const size_t needed = std::min<size_t>(hidden.size(), 9);
      for (const std::u16string& word : hidden) {
        if (GameDefine::kGameState != GameState::kInGamePlay) break;
        auto placements = boardprobe::FindPlacements(*board, word);
        ASSERT_FALSE(placements.empty()) << boardprobe::U8(word);
        const auto& cells = placements.front().mCells;
        TouchPlan finger;
        finger.DragOver(cells.front()->GetObject(), cells.back()->GetObject(), 10);
        while (!finger.IsEmpty()) {
          finger.QueueFrame();
          game->Step();
        }
        game->StepSeconds(0.2f);
      }
      // Found idioms must be listed in the order they were dragged, which is the order of the
      // hidden list.
      EXPECT_EQ(targets->mFoundWordList, std::vector<std::u16string>(hidden.begin(), hidden.begin() + needed));
      EXPECT_EQ(GameDefine::kGameState, GameState::kGameWillOver);
      EXPECT_TRUE(GameLayer::pInstance->mIsWin);
      // Correct drags must cost no life.
      EXPECT_EQ(GameLayer::pInstance->mGameUI->mLifeNum, 10);
      game->StepSeconds(1.5f);
      EXPECT_EQ(GameDefine::kGameState, GameState::kInGameOver);
    }
  }
}

// Whether the game state may go from pFrom to pTo within one game scene.
bool AllowedInScene(GameState pFrom, GameState pTo) {
  // Staying put is allowed because the check runs after every frame, and most frames change
  // nothing.
  if (pFrom == pTo) return true;
  switch (pFrom) {
    case GameState::kInGamePlay: return pTo == GameState::kInGamePause || pTo == GameState::kGameWillOver;
    case GameState::kInGamePause: return pTo == GameState::kInGamePlay;
    case GameState::kGameWillOver: return pTo == GameState::kInGameOver;
    default: return false;
  }
}

// Thousands of random gestures, some with a second finger, some cut by a pause, checked
// after every frame.
TEST(BotTest, RandomGesturesKeepLivesFoundIdiomsAndTheGameStateSound) {
  // The fixed seed makes a failing run repeatable with the same standard library.
  std::mt19937 random(20261222);
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
  auto chance = [&](float p) { return uniform(0, 1) < p; };

  std::unique_ptr<TestGame> game;
  std::uint64_t seed = 100;
  int scene = -1;
  GameState state = GameState::kInMenu;
  int lives = 10;
  size_t found = 0;
  int gestures = 0, levels = 0, wins = 0, losses = 0;

  // A failed ASSERT here leaves just this lambda, so the gesture loop has to test HasFatalFailure
  // itself.
  auto check = [&] {
    GameLayer* layer = GameLayer::pInstance;
    ASSERT_NE(layer, nullptr);
    const GameState now = GameDefine::kGameState;
    // The counter rises with each scene load, so a different value means a new scene, where lives
    // and finds start over.
    if (Manager::mWordEffectNum != scene) {
      ASSERT_EQ(now, GameState::kInGamePlay) << "a new game scene starts in play";
      scene = Manager::mWordEffectNum;
      lives = 10;
      found = 0;
    } else {
      ASSERT_TRUE(AllowedInScene(state, now)) << static_cast<int>(state) << " -> " << static_cast<int>(now);
    }
    state = now;
    const int lifeNum = layer->mGameUI->mLifeNum;
    ASSERT_GE(lifeNum, 0);
    ASSERT_LE(lifeNum, lives) << "lives never come back";
    lives = lifeNum;
    TargetManager* targets = layer->mManager->mTargetManager;
    const auto& list = targets->mFoundWordList;
    ASSERT_GE(list.size(), found) << "found idioms are never forgotten";
    found = list.size();
    // The set drops duplicates, so equal sizes prove that each idiom is listed once.
    ASSERT_EQ(std::set<std::u16string>(list.begin(), list.end()).size(), list.size()) << "an idiom found twice";
    const int needed = static_cast<int>(std::min<size_t>(targets->mTargetWordList.size(), 9));
    // With 11 hidden and 4 found, 9 - 4 = 5 must remain.
    ASSERT_EQ(targets->mTargetWordNum, std::max(0, needed - static_cast<int>(found)));
    // The frame that takes the last life or finds the last target must itself leave play.
    if (lives == 0 || targets->mTargetWordNum == 0) {
      ASSERT_NE(now, GameState::kInGamePlay);
    }
  };
  auto step = [&](TouchPhase pPhase, const Vector3& pCanvas, int pFinger = 0) {
    Vector3 screen = TestGame::CanvasToScreen(pCanvas);
    platform::Input::QueueTouch(pPhase, screen.x, screen.y, pFinger);
    game->Step();
    check();
  };

  while (gestures < 2000 && !::testing::Test::HasFatalFailure()) {
    if (!game || GameDefine::kGameState == GameState::kInGameOver) {
      if (game) {
        ++levels;
        (GameLayer::pInstance->mIsWin ? wins : losses) += 1;
      }
      // Destroys the old game first; assignment alone would build the new one while the old still
      // lives, with both sharing statics such as GameLayer::pInstance.
      game.reset();
      // The difficulty cycles with the seed: 100 gives 2, 101 gives 3, 102 gives 1.
      game = StartLevel(1 + static_cast<int>(seed % 3), 3, seed);
      ++seed;
      game->Step();
      // A fresh game's counter can equal the last one's, so -1 forces the new-scene branch.
      scene = -1;
      check();
    }
    Manager* board = GameLayer::pInstance->mManager;
    const float s = board->mSizeDelta.x;
    // Cell indexes run from 0 to the maximum less one, so this area reaches one cell beyond the
    // board on each side.
    const Vector3 low = board->GetPoint(-1, -1), high = board->GetPoint(Manager::kMaxX, Manager::kMaxY);
    auto somewhere = [&] { return Vector3{uniform(low.x, high.x), uniform(low.y, high.y), 0}; };

    // Mostly drags along a grid line from a cell, now and then over a hidden idiom (found or
    // not), sometimes anything.
    Vector3 from = somewhere();
    Vector3 to;
    const auto& hidden = board->mTargetManager->mTargetWordList;
    // The second draw happens only if this one fails, so the shares are 15% idioms, 0.85 * 0.8 =
    // 68% grid drags and 17% anything.
    if (chance(0.15f)) {
      const auto& word = hidden[std::uniform_int_distribution<size_t>(0, hidden.size() - 1)(random)];
      const auto cells = boardprobe::FindPlacements(*board, word).front().mCells;
      from = Centre(cells.front());
      to = Centre(cells.back());
    } else if (chance(0.8f)) {
      static const Vector3 kDirections[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
      const Vector3 d = kDirections[std::uniform_int_distribution<int>(0, 7)(random)];
      from = board->GetPoint(std::uniform_int_distribution<int>(0, Manager::kMaxX - 1)(random),
                             std::uniform_int_distribution<int>(0, Manager::kMaxY - 1)(random));
      // A four-character idiom spans three steps, so 3.1 can reach just past its last cell.
      // Diagonals are not normalised and move the full distance on both axes.
      to = from + d * (s * uniform(0, 3.1f));
    } else {
      to = somewhere();
    }
    // Zero moves makes a plain press and release; the loop is then skipped, so nothing divides by
    // zero.
    const int moves = std::uniform_int_distribution<int>(0, 12)(random);
    const bool pauseMidway = chance(0.05f);
    const bool secondFinger = chance(0.05f);
    step(TouchPhase::kBegan, from);
    for (int i = 1; i <= moves; ++i) {
      step(TouchPhase::kMoved, Vector3::Lerp(from, to, static_cast<float>(i) / moves) + Vector3{uniform(-3, 3), uniform(-3, 3)});
      // With 7 moves this happens at i = 3; below 2 moves, moves / 2 is 0 and never matches.
      if (secondFinger && i == moves / 2) step(TouchPhase::kBegan, somewhere(), 1);
      // The level may have been decided during this drag, and a decided level may not go to pause.
      if (pauseMidway && i == moves / 2 && GameDefine::kGameState == GameState::kInGamePlay) {
        GameLayer::pInstance->SetGameIsPause(true);
      }
    }
    step(TouchPhase::kEnded, to);
    if (secondFinger) step(TouchPhase::kEnded, somewhere(), 1);
    if (GameDefine::kGameState == GameState::kInGamePause) {
      game->Step(3);
      GameLayer::pInstance->SetGameIsPause(false);
      // Records the return to play before another frame runs; if that frame decided the level, the
      // check would otherwise see a forbidden jump from pause to kGameWillOver.
      check();
    }
    if (GameDefine::kGameState == GameState::kGameWillOver) {
      // Forty more frames of tapping: once the level is decided, touches must not bring play back.
      for (int i = 0; i < 20; ++i) {
        step(TouchPhase::kBegan, somewhere());
        step(TouchPhase::kEnded, somewhere());
      }
    }
    ++gestures;
  }
  // Falls short if a fatal failure stopped the loop early.
  EXPECT_EQ(gestures, 2000);
  // The random player does decide levels, both ways.
  EXPECT_GT(wins, 0);
  EXPECT_GT(losses, 0);
  std::printf("random bot: %d gestures, %d levels decided (%d won, %d lost)\n", gestures, levels, wins, losses);
}

}  // namespace
