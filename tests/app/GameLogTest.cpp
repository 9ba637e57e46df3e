#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Log.h"
#include "platform/LogFile.h"
#include "support/GameProcess.h"
#include "support/TestGame.h"

namespace fs = std::filesystem;

namespace {

int CountLines(const std::string& pText, const std::string& pPart) {
  int count = 0;
  for (size_t at = pText.find(pPart); at != std::string::npos; at = pText.find(pPart, at + 1)) ++count;
  return count;
}

// A bot's levels refuse candidate boards for their keywords as a matter of course: those lines
// go to the game's log, not to the terminal, unless the run is verbose; a real fault (a store
// that had to be moved aside) still reaches the terminal.
TEST(GameLogTest, RoutineErrorsGoToTheLogFileAndFaultsToTheTerminalToo) {
  const fs::path quiet = MakeTempDir("idiom-hunt-log"), verbose = MakeTempDir("idiom-hunt-log");
  const std::vector<std::string> bot = {"--headless", "--autoplay", "20", "--seed", "1", "--network", "online"};
  ProcessResult run = RunGame(bot, quiet);
  ASSERT_EQ(run.mExitCode, 0) << run.mErr;
  const std::string log = ReadAll(quiet / "data" / "idiom-hunt.log");
  EXPECT_GT(CountLines(log, " [error] "), 0) << "the keyword refusals are not in the log file";
  EXPECT_EQ(CountLines(log, "包含了关键词"), CountLines(log, " [error] "));
  EXPECT_EQ(CountLines(run.mErr, "[error]"), 0) << run.mErr;

  std::vector<std::string> loud = bot;
  loud.push_back("--verbose");
  run = RunGame(loud, verbose);
  EXPECT_EQ(CountLines(run.mErr, "包含了关键词"), CountLines(log, "包含了关键词")) << "the same run, verbose";

  std::ofstream(quiet / "data" / "prefs.sqlite3", std::ios::binary) << std::string(4096, 'x');
  run = RunGame({"--headless", "--frames", "2"}, quiet);
  EXPECT_NE(run.mErr.find("[error] "), std::string::npos) << "a damaged store is a fault the terminal shows";
  fs::remove_all(quiet);
  fs::remove_all(verbose);
}

// A long session does not grow the log without end: past its size it starts a new file and
// keeps the one before.
TEST(GameLogTest, AFullLogFileIsMovedAsideAndANewOneBegun) {
  const fs::path dir = MakeTempDir("idiom-hunt-log");
  {
    platform::LogFile file;
    ASSERT_TRUE(file.Open(dir / "state" / "idiom-hunt.log"));
    const std::string line(1000, 'x');
    for (std::uintmax_t i = 0; i < platform::LogFile::kMaxBytes / 1000 + 10; ++i) platform::Log::Debug(line);
  }
  ASSERT_TRUE(fs::exists(dir / "state" / "idiom-hunt.log.1"));
  EXPECT_GT(fs::file_size(dir / "state" / "idiom-hunt.log.1"), platform::LogFile::kMaxBytes);
  EXPECT_LT(fs::file_size(dir / "state" / "idiom-hunt.log"), 64 * 1024u);
  fs::remove_all(dir);
}

}  // namespace
