#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
// state dump's grid and targets. A change to the generator or the word lists moves the boards
// on purpose: IDIOM_HUNT_WRITE_BOARDS=1 makes this test write the file anew from what it built.
namespace {

const fs::path kBoards = fs::path(IDIOM_HUNT_TEST_DATA) / "boards.json";

// One board a few lines, so that a diff shows which cells moved.
std::string Format(const json& pBoards) {
  std::string text = "[\n";
  for (size_t i = 0; i < pBoards.size(); ++i) {
    const json& b = pBoards[i];
    text += "  {\"seed\": " + b["seed"].dump() + ", \"play\": " + b["play"].dump() + ", \"lang\": " + b["lang"].dump() +
            ",\n   \"grid\": " + b["grid"].dump() + ",\n   \"targets\": [\n";
    for (size_t t = 0; t < b["targets"].size(); ++t) {
      text += "     " + b["targets"][t].dump() + (t + 1 < b["targets"].size() ? ",\n" : "\n");
    }
    text += std::string("   ]}") + (i + 1 < pBoards.size() ? ",\n" : "\n");
  }
  return text + "]\n";
}

TEST(ExpectedBoardsTest, EachSeedBuildsItsCommittedBoard) {
  json boards = json::parse(ReadAll(kBoards));
  ASSERT_GE(boards.size(), 3u);
  const bool write = std::getenv("IDIOM_HUNT_WRITE_BOARDS") != nullptr;
  for (json& board : boards) {
    const std::string seed = std::to_string(board["seed"].get<long>());
    const std::string name = "seed " + seed + ", play " + board["play"].get<std::string>() + ", " +
                             board["lang"].get<std::string>();
    fs::path dir = MakeTempDir("expected-board");
    ProcessResult run = RunGame({"--headless", "--seed", seed, "--play", board["play"], "--lang", board["lang"],
                                 "--frames", "2", "--dump-state", (dir / "state.json").string()},
                                dir);
    ASSERT_EQ(run.mExitCode, 0) << name << ": " << run.mErr;
    const json state = json::parse(ReadAll(dir / "state.json"));
    fs::remove_all(dir);
    if (write) {
      board["grid"] = state["grid"];
      board["targets"] = state["targets"];
      continue;
    }
    EXPECT_EQ(state["grid"], board["grid"]) << name << ", built:\n" << state["grid"].dump();
    EXPECT_EQ(state["targets"], board["targets"]) << name << ", built:\n" << state["targets"].dump();
  }
  if (write) std::ofstream(kBoards, std::ios::binary) << Format(boards);
}

}  // namespace
