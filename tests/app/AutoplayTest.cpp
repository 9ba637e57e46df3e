#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app/InvariantChecker.h"
#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "play/GameUI.h"
#include "play/TargetManager.h"
#include "records/GameData.h"
#include "support/GameProcess.h"
#include "support/TestGame.h"

namespace fs = std::filesystem;

namespace {

class AutoplayTest : public ::testing::Test {
 protected:
  void SetUp() override { mDir = MakeTempDir("autoplay"); }
  void TearDown() override { fs::remove_all(mDir); }
  // The summary line without its wall-clock figures.
  static std::string WithoutTiming(const std::string& pLine) {
    return std::regex_replace(pLine, std::regex(R"( in [0-9.]+ s \([0-9]+ frames/s\))"), "");
  }
  fs::path mDir;
};

// The bot plays through the real screens and the checker finds nothing wrong in any frame.
TEST_F(AutoplayTest, ThreeHundredLevelsThroughTheScreensKeepEveryPromise) {
  ProcessResult run =
      RunGame({"--headless", "--autoplay", "300", "--seed", "1", "--network", "online", "--adverts", "house"}, mDir);
  std::printf("%s", run.mOut.c_str());
  ASSERT_EQ(run.mExitCode, 0) << run.mErr;
  EXPECT_EQ(run.mOut.rfind("autoplay: 300 levels (", 0), 0u) << run.mOut;
  EXPECT_EQ(run.mErr.find("autoplay:"), std::string::npos) << run.mErr;
  // Every kind of press was made (dialogs: the offline run below).
  for (const char* pressed :
       {" pauses", " hints", " wrong runs", " next", " replays", " menus", " sound", " adverts"}) {
    EXPECT_EQ(run.mOut.find(std::string(" 0") + pressed), std::string::npos) << pressed << ": " << run.mOut;
  }
}

// Offline with the house advert, so the no-network dialog interrupts every level; the seed
// decides the whole run. Without an advert network the same run meets no dialog and no advert.
TEST_F(AutoplayTest, ASecondSeedOfflineAndTheSameRunTwice) {
  std::vector<std::string> args = {"--headless", "--autoplay", "25",      "--seed", "2",
                                   "--network",  "offline",    "--adverts", "house"};
  for (const char* dir : {"first", "second", "none"}) fs::create_directories(mDir / dir);
  ProcessResult first = RunGame(args, mDir / "first");
  ASSERT_EQ(first.mExitCode, 0) << first.mErr;
  std::printf("%s", first.mOut.c_str());
  ProcessResult second = RunGame(args, mDir / "second");
  ASSERT_EQ(second.mExitCode, 0) << second.mErr;
  EXPECT_EQ(WithoutTiming(first.mOut), WithoutTiming(second.mOut));
  EXPECT_EQ(first.mOut.find(" 0 dialogs"), std::string::npos) << first.mOut;

  args.resize(args.size() - 2);
  ProcessResult none = RunGame(args, mDir / "none");
  ASSERT_EQ(none.mExitCode, 0) << none.mErr;
  EXPECT_NE(none.mOut.find(" 0 dialogs, 0 adverts"), std::string::npos) << none.mOut;
}

// A bot that cannot get on (no level scene, no result screen, a screen too narrow for its
// board) says where it stuck and exits 1 instead of running for ever.
TEST_F(AutoplayTest, ABotThatCannotGetOnSaysSoAndExitsOne) {
  struct Case {
    const char* mName;
    const char* mRemoved;  // from a copy of the resources; nullptr: the game's own
    std::vector<std::string> mArgs;
  };
  const Case cases[] = {
      {"no level scene", "Scenes/GameLayer.json", {}},
      {"no result screen", "GameRes/Prefabs/Prefab_GameOver.json", {}},
      {"a narrow screen", nullptr, {"--screen", "100x2000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mName);
    const fs::path work = mDir / c.mName;
    fs::create_directories(work);
    if (c.mRemoved) {
      fs::copy(IDIOM_HUNT_ASSETS, work / "assets", fs::copy_options::recursive);
      fs::remove(work / "assets" / c.mRemoved);
      setenv("IDIOM_HUNT_ASSETS_DIR", (work / "assets").c_str(), 1);
    }
    std::vector<std::string> args = {"--headless", "--autoplay", "3", "--seed", "1"};
    args.insert(args.end(), c.mArgs.begin(), c.mArgs.end());
    ProcessResult run = RunGame(args, work);
    unsetenv("IDIOM_HUNT_ASSETS_DIR");
    EXPECT_EQ(run.mExitCode, 1);
    EXPECT_NE(run.mErr.find("autoplay: stalled at frame "), std::string::npos) << run.mErr;
  }
}

// Stopped by --frames before its levels are played, a run is no success.
TEST_F(AutoplayTest, ARunStoppedShortOfItsLevelsExitsOne) {
  ProcessResult run = RunGame({"--headless", "--autoplay", "5", "--frames", "600", "--seed", "1"}, mDir);
  EXPECT_EQ(run.mExitCode, 1);
  EXPECT_NE(run.mErr.find("autoplay: stopped after "), std::string::npos) << run.mErr;
  EXPECT_NE(run.mErr.find(" of 5 levels"), std::string::npos) << run.mErr;
}

TEST_F(AutoplayTest, ALevelCountOfZeroOrNoNumberIsRefused) {
  for (const char* bad : {"0", "ten", "-3"}) {
    ProcessResult run = RunGame({"--headless", "--autoplay", bad}, mDir);
    EXPECT_EQ(run.mExitCode, 2) << bad;
    EXPECT_EQ(run.mErr.rfind("idiom-hunt: --autoplay wants", 0), 0u) << run.mErr;
  }
}

// Each fault, made behind the game's back in a running level, is caught in the next check
// and named.
TEST(InvariantCheckerTest, EachBrokenPromiseIsCaughtAndNamed) {
  struct Case {
    const char* mExpected;
    std::function<void()> mBreak;
  };
  const Case cases[] = {
      {"lives are 11", [] { GameLayer::pInstance->mGameUI->mLifeNum = 11; }},
      {"the record of difficulty 2 is 4, not 1", [] { GameData::SetPlayerMaxLevel(4, GameDifficulty::kMedium); }},
      // Two moves the table holds, made within one frame: together no move a level makes.
      {"the game state went from play to result",
       [] {
         GameDefine::SetGameState(GameState::kGameWillOver);
         GameDefine::SetGameState(GameState::kInGameOver);
       }},
      {"the game state went from play to menu",
       [] {
         GameDefine::SetGameState(GameState::kInGamePause);
         GameDefine::SetGameState(GameState::kInMenu);
       }},
      {"idioms left to find, not",
       [] {
         TargetManager* targets = GameLayer::pInstance->mManager->mTargetManager;
         targets->mFoundWordList.push_back(targets->mTargetWordList.front());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mExpected);
    TestGame::Config config;
    config.mPlayDifficulty = 1;
    TestGame game(config);
    ASSERT_TRUE(game.Started());
    InvariantChecker checker;
    for (int i = 0; i < 60; ++i) {
      game.Step();
      ASSERT_TRUE(checker.Check()) << checker.GetViolation();
    }
    c.mBreak();
    EXPECT_FALSE(checker.Check());
    EXPECT_NE(checker.GetViolation().find(c.mExpected), std::string::npos) << checker.GetViolation();
  }
}

// The last level there is: the record stays at the cap, as the game keeps it.
TEST(InvariantCheckerTest, WinningTheLastLevelKeepsTheRecordAtTheCap) {
  TestGame::Config config;
  config.mPlayDifficulty = 1;
  config.mPlayLevel = GameData::kTotalMaxLevel;
  TestGame game(config);
  ASSERT_TRUE(game.Started());
  GameData::SetPlayerMaxLevel(GameData::kTotalMaxLevel, GameDifficulty::kSimply);
  InvariantChecker checker;
  game.Step();
  ASSERT_TRUE(checker.Check()) << checker.GetViolation();
  // Checked once the level is decided, as the bot checks after the frame that decides it.
  game.WinLevel();
  EXPECT_TRUE(checker.Check()) << checker.GetViolation();
  ASSERT_TRUE(GameLayer::pInstance->mIsWin);
  EXPECT_EQ(GameData::GetPlayerMaxLevel(GameDifficulty::kSimply), GameData::kTotalMaxLevel);
}

TEST(InvariantCheckerTest, LivesThatComeBackAreCaught) {
  TestGame::Config config;
  config.mPlayDifficulty = 3;
  TestGame game(config);
  ASSERT_TRUE(game.Started());
  InvariantChecker checker;
  game.Step(30);
  GameLayer::pInstance->mGameUI->mLifeNum = 7;
  game.Step();
  ASSERT_TRUE(checker.Check()) << checker.GetViolation();
  GameLayer::pInstance->mGameUI->mLifeNum = 8;
  EXPECT_FALSE(checker.Check());
  EXPECT_EQ(checker.GetViolation(), "lives came back from 7 to 8");
}

}  // namespace
