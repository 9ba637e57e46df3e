/*
 * Follows the --play option at three depths: the parser alone, a game configured with the parsed
 * numbers, and the built program started through a shell. The parser returns whether it accepted
 * the arguments and fills either the options or an error text. The last test ties that to what a
 * user sees, an exit code and a message on standard error.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "app/AppOptions.h"
#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/Engine.h"
#include "play/TargetManager.h"
#include "records/GameData.h"
#include "support/TestGame.h"

TEST(PlayOptionTest, PlayTakesADifficultyAndALevelAndRefusesAnythingElse) {
  const struct {
    const char* mValue;
    bool mAccepted;
    int mDifficulty, mLevel;
  } cases[] = {
      {"1:1", true, 1, 1},   {"3:250", true, 3, 250}, {"2:1", true, 2, 1},  {"0:1", false, 0, 0},
      {"4:1", false, 0, 0},  {"1:0", false, 0, 0},    {"1:-2", false, 0, 0}, {"1", false, 0, 0},
      {"1:", false, 0, 0},   {":3", false, 0, 0},     {"a:b", false, 0, 0}, {"1:2:3", false, 0, 0},
      {" 1:2", false, 0, 0}, {"", false, 0, 0},
  };
  for (const auto& c : cases) {
    // Fresh objects for each value, so that nothing from an accepted case can pass for the result
    // of the next.
    AppOptions options;
    std::string error;
    const bool accepted = ParseAppOptions({"--play", c.mValue}, options, error);
    EXPECT_EQ(accepted, c.mAccepted) << c.mValue;
    if (accepted) {
      EXPECT_EQ(options.mPlayDifficulty, c.mDifficulty) << c.mValue;
      EXPECT_EQ(options.mPlayLevel, c.mLevel) << c.mValue;
    } else {
      // A refusal has to name the option and fit on one line.
      EXPECT_NE(error.find("--play"), std::string::npos) << c.mValue;
      EXPECT_EQ(error.find('\n'), std::string::npos) << c.mValue;
    }
  }
  AppOptions options;
  std::string error;
  EXPECT_FALSE(ParseAppOptions({"--play"}, options, error));
  EXPECT_NE(AppHelpText().find("--play D:L"), std::string::npos);
}

TEST(PlayOptionTest, PlayStartsInTheGameSceneAtThatDifficultyAndLevel) {
  TestGame::Config config;
  // Sets the numbers directly and skips the parser. Difficulty 2 must come out as medium, which
  // has a side of 7.
  config.mPlayDifficulty = 2;
  config.mPlayLevel = 5;
  TestGame game(config);
  ASSERT_TRUE(game.Started());
  EXPECT_EQ(game.GetEngine().GetSceneName(), "GameLayer");
  EXPECT_EQ(GameDefine::kGameDifficulty, GameDifficulty::kMedium);
  EXPECT_EQ(GameData::kCurrentLevel, 5);
  ASSERT_NE(GameLayer::pInstance->mManager, nullptr);
  EXPECT_EQ(Manager::kMaxX, 7);
  // Six is the smallest number of idioms that does not call for another arrangement.
  EXPECT_GE(GameLayer::pInstance->mManager->mTargetManager->mTargetWordList.size(), 6u);
}

TEST(PlayOptionTest, TheBinaryShowsABoardHeadlessAndRejectsABadValueWithExitCode2) {
  const std::filesystem::path dir = MakeTempDir("idiom-hunt-play");
  // Each call overwrites out.txt and err.txt, so err.txt has to be read before the next run. A
  // program ended by a signal has no exit code and gives -1, which matches neither 0 nor 2.
  auto run = [&](const std::string& pArgs) {
    const std::string command = std::string(IDIOM_HUNT_BINARY) + " --data-dir " + (dir / "data").string() + " " + pArgs +
                                " >" + (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string() + " </dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  const std::filesystem::path shot = dir / "board.png";
  EXPECT_EQ(run("--headless --screen 1080x1920 --seed 7 --frames 60 --play 3:1 --screenshot " + shot.string()), 0);
  // file_size throws when the file does not exist, so a missing picture fails the test as well as
  // a tiny one.
  EXPECT_GT(std::filesystem::file_size(shot), 10000u);

  EXPECT_EQ(run("--headless --play 5:1"), 2);
  std::ifstream in(dir / "err.txt");
  std::stringstream err;
  err << in.rdbuf();
  EXPECT_EQ(err.str(), "idiom-hunt: --play wants D:L, difficulty 1 to 3 and level 1 to 1000000, not \"5:1\"\n");
  std::filesystem::remove_all(dir);
}
