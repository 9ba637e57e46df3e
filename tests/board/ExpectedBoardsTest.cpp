#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/TestGame.h"

namespace fs = std::filesystem;
using nlohmann::json;

// A seed makes the same board with every standard library and compiler, so the desktop, the
// headless runs and the browser agree. tests/data/boards.json holds boards made from a few
// seeds, difficulties and scripts; each is rebuilt here by the real binary, as the browser
// builds it from the same options in its address (seed, play, lang), and compared by the
// state dump's grid and targets. A change to the generator or the word lists that moves the
// boards on purpose rewrites the file from the dumps this test prints.
namespace {

TEST(ExpectedBoardsTest, EachSeedBuildsItsCommittedBoard) {
  const json boards = json::parse(ReadAll(fs::path(IDIOM_HUNT_TEST_DATA) / "boards.json"));
  ASSERT_GE(boards.size(), 3u);
  for (const json& board : boards) {
    const std::string name = "seed " + std::to_string(board["seed"].get<long>()) + ", play " +
                             board["play"].get<std::string>() + ", " + board["lang"].get<std::string>();
    fs::path dir = MakeTempDir("expected-board");
    ProcessResult run = RunGame({"--headless", "--seed", std::to_string(board["seed"].get<long>()), "--play",
                                 board["play"], "--lang", board["lang"], "--frames", "2", "--dump-state",
                                 (dir / "state.json").string()},
                                dir);
    ASSERT_EQ(run.mExitCode, 0) << name << ": " << run.mErr;
    const json state = json::parse(ReadAll(dir / "state.json"));
    EXPECT_EQ(state["grid"], board["grid"]) << name << ", built:\n" << state["grid"].dump();
    EXPECT_EQ(state["targets"], board["targets"]) << name << ", built:\n" << state["targets"].dump();
    fs::remove_all(dir);
  }
}

}  // namespace
