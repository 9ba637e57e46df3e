#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/StateDump.h"
#include "app/WindowDriver.h"
#include "board/Block.h"
#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "records/GameData.h"
#include "support/FullDisk.h"
#include "support/TestGame.h"

// The game where the machine lets it down: a store it cannot write or read. Play goes on and
// no progress is lost.
namespace {

namespace fs = std::filesystem;
using platform::LogLevel;
using platform::Vector3;

// Whether a line of pLevel holds pText.
bool Mentions(const platform::Log::Capture& pLog, const std::string& pText, LogLevel pLevel) {
  for (const auto& line : pLog.Lines()) {
    if (line.mLevel == pLevel && line.mText.find(pText) != std::string::npos) return true;
  }
  return false;
}

// From the result screen of a won level to the next level, through its next button.
void NextLevel(TestGame& pGame) {
  pGame.StepSeconds(3.0f);
  if (platform::Object* close = pGame.Find("HouseAd/Creative/CloseButton")) {
    pGame.TapObject(close);
    pGame.StepSeconds(0.5f);
  }
  platform::Object* result = pGame.Find("Prefab_GameOver(Clone)");
  ASSERT_NE(result, nullptr);
  pGame.TapObject(result->Find("Board/3"));
  pGame.StepSeconds(1.5f);
}

TEST(FaultTest, AStoreThatCannotBeWrittenKeepsTheRecordsUntilItCan) {
  ErrorLogGuard::Expect("cannot write the stored preferences");
  struct Case {
    const char* mName;
    std::function<void(const fs::path& pDir)> mBreak;
    std::function<void(const fs::path& pDir)> mRepair;  // nullptr: the game repairs it itself
    bool mReported;
  };
  FullDisk disk;
  const Case cases[] = {
      {"a full disk", [&](const fs::path&) { disk.SetFull(true); }, [&](const fs::path&) { disk.SetFull(false); },
       true},
      {"a file where the data directory was",
       [](const fs::path& pDir) {
         fs::remove_all(pDir);
         std::ofstream(pDir) << "in the way";
       },
       [](const fs::path& pDir) { fs::remove(pDir); }, true},
      {"the data directory deleted", [](const fs::path& pDir) { fs::remove_all(pDir); }, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mName);
    const fs::path root = MakeTempDir("idiom-hunt-fault");
    const fs::path dir = root / "data";
    fs::create_directories(dir);
    {
      TestGame game({.mScene = "GameLayer", .mDataDir = dir, .mPlayDifficulty = 1, .mPlayLevel = 1});
      ASSERT_TRUE(game.Started());
      game.Step();
      c.mBreak(dir);
      game.mLog.Clear();
      game.WinLevel();
      ASSERT_TRUE(GameLayer::pInstance->mIsWin);
      EXPECT_EQ(Mentions(game.mLog, "cannot write the stored preferences", LogLevel::kError), c.mReported);
      EXPECT_EQ(GameData::GetPlayerMaxLevel(GameDifficulty::kSimply), 2);

      NextLevel(game);
      ASSERT_EQ(GameData::kCurrentLevel, 2);
      ASSERT_EQ(game.GetEngine().GetSceneName(), "GameLayer");
      if (c.mRepair) c.mRepair(dir);
      game.WinLevel();
      ASSERT_TRUE(GameLayer::pInstance->mIsWin);
      EXPECT_EQ(GameData::GetPlayerMaxLevel(GameDifficulty::kSimply), 3);
      if (c.mReported) {
        EXPECT_TRUE(Mentions(game.mLog, "the stored preferences are written again to", LogLevel::kInfo));
      }
    }
    // A new start on the same directory finds both levels won.
    {
      TestGame again({.mDataDir = dir});
      ASSERT_TRUE(again.Started());
      EXPECT_EQ(GameData::GetPlayerMaxLevel(GameDifficulty::kSimply), 3);
      EXPECT_FALSE(Mentions(again.mLog, "damaged", LogLevel::kError));
    }
    fs::remove_all(root);
  }
}

// The real binary started on a damaged store: the store is moved aside with an error line,
// the game starts from defaults and a drag over an idiom finds it.
TEST(FaultTest, ADamagedStoreAtStartIsMovedAsideAndTheLevelPlays) {
  using namespace windowdriver;
  struct Case {
    const char* mName;
    std::function<void(const fs::path& pStore)> mDamage;
  };
  const Case cases[] = {
      {"overwritten", [](const fs::path& pStore) { std::ofstream(pStore, std::ios::binary) << std::string(4096, 'x'); }},
      {"truncated", [](const fs::path& pStore) { fs::resize_file(pStore, 1000); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mName);
    const fs::path root = MakeTempDir("idiom-hunt-damaged");
    const fs::path dir = root / "data", dump = root / "state.json", touches = root / "touches.txt";
    const fs::path store = dir / "prefs.sqlite3";
    fs::create_directories(dir);
    std::vector<std::string> args = LevelOptions(dir, 17);
    args.insert(args.end(), {"--headless", "--frames", "30", "--dump-state", dump.string()});
    // A first run makes a real store and shows where the idioms are.
    ASSERT_EQ(std::system((CommandLine(args) + " >/dev/null 2>&1").c_str()), 0);
    const nlohmann::json board = ReadJson(dump);
    ASSERT_TRUE(fs::exists(store));
    c.mDamage(store);
    const std::string damaged = ReadAll(store);

    // Touches in screen pixels from the bottom left, from frame 40 on: over the first idiom.
    const auto& cells = board["targets"][0]["cells"];
    const Point from = CellToPhone(cells.front()[0], cells.front()[1], 6);
    const Point to = CellToPhone(cells.back()[0], cells.back()[1], 6);
    {
      std::ofstream script(touches);
      script << "40 down " << from.first << " " << kPhoneHeight - from.second << "\n";
      for (int i = 1; i <= 6; ++i) {
        const double t = i / 6.0;
        script << 40 + i << " move " << from.first + (to.first - from.first) * t << " "
               << kPhoneHeight - (from.second + (to.second - from.second) * t) << "\n";
      }
      script << "47 up " << to.first << " " << kPhoneHeight - to.second << "\n";
    }
    args = LevelOptions(dir, 17);
    args.insert(args.end(), {"--headless", "--frames", "90", "--dump-state", dump.string(), "--touch-script",
                             touches.string()});
    const fs::path log = root / "log.txt";
    ASSERT_EQ(std::system((CommandLine(args) + " 2>" + Quote(log.string()) + " >/dev/null").c_str()), 0);

    const std::string errors = ReadAll(log);
    EXPECT_NE(errors.find("[error] the stored preferences in " + store.string() + " are damaged"), std::string::npos)
        << errors;
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), damaged) << "the damaged file is kept as it was";
    const nlohmann::json state = ReadJson(dump);
    EXPECT_EQ(state["grid"], board["grid"]);
    EXPECT_EQ(state["found"], nlohmann::json::array({board["targets"][0]["word"]}));
    EXPECT_EQ(state["lives"], 10);
    fs::remove_all(root);
  }
}

// A user without a home: no entry in the password database (a container's made-up user id) and
// HOME unset, or HOME relative. The game says so in one line and plays from memory, leaving
// nothing in the folder it was started from. The user is one of a user namespace of its own,
// so its files are still this user's.
TEST(FaultTest, WithoutAHomeTheGamePlaysFromMemoryAndSaysSoOnce) {
  const std::string asUser = "unshare --user --map-user=4242 --map-group=4242";
  if (std::system((asUser + " true >/dev/null 2>&1").c_str()) != 0)
    GTEST_SKIP() << "this machine allows no user namespace to run the game as a user without a home";
  for (const char* home : {"-u HOME", "HOME=relative/home"}) {
    SCOPED_TRACE(home);
    const fs::path root = MakeTempDir("idiom-hunt-no-home");
    const fs::path started = root / "started-here", log = root / "log.txt";
    fs::create_directories(started);
    const std::string command = "cd " + Quote(started.string()) + " && env -u XDG_DATA_HOME " + home +
                                " " + asUser + " " + Quote(IDIOM_HUNT_BINARY) +
                                " --headless --frames 30 --play 1:2 2>" + Quote(log.string()) + " >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    const std::string errors = ReadAll(log);
    const std::string said = "[error] no home directory to keep progress in";
    EXPECT_EQ(errors.rfind(said, 0), 0u) << errors;
    EXPECT_EQ(errors.find(said, 1), std::string::npos) << errors;
    EXPECT_TRUE(fs::is_empty(started)) << "nothing is stored where the game was started";
    fs::remove_all(root);
  }
}

}  // namespace
