/*
 * Runs the game binary as a separate process and judges it by its exit code, its error output and
 * the JSON state it dumps. Scripts and dumps live in a temporary directory made for each test. Bad
 * scripts must end the run with one line of error. The winning test needs two runs with the same
 * level arguments: the first dump tells where the idioms lie, and a script built from those cells
 * is played in the second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/TestGame.h"

namespace fs = std::filesystem;
using nlohmann::json;

// The binary replays touch reports from a file and writes the level's state after its last
// frame, as bots and bug reports use it.
namespace {

// What the tests keep of a run. Standard output is not among it, so a test that needs it must
// redirect it itself.
struct Outcome {
  int mExitCode = -1;
  std::string mErr;
};

class TouchScriptTest : public ::testing::Test {
 protected:
  void SetUp() override { mDir = MakeTempDir("idiom-hunt-touch-script"); }
  void TearDown() override { fs::remove_all(mDir); }

  Outcome Game(const std::vector<std::string>& pArgs) {
    // The flag goes before the test's own arguments in each run made here, so no window is needed.
    std::vector<std::string> args = {"--headless"};
    args.insert(args.end(), pArgs.begin(), pArgs.end());
    ProcessResult run = RunGame(args, mDir);
    return {run.mExitCode, run.mErr};
  }
  fs::path Write(const std::string& pName, const std::string& pText) {
    // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
    // the file closed before the game is given its path.
    std::ofstream(mDir / pName) << pText;
    return mDir / pName;
  }
  json Dump(const std::vector<std::string>& pArgs) {
    std::vector<std::string> args = pArgs;
    args.insert(args.end(), {"--dump-state", (mDir / "state.json").string()});
    Outcome run = Game(args);
    // Not fatal, because the function returns a value. If the file then holds no valid JSON, parse
    // throws and gtest reports that as a failure as well.
    EXPECT_EQ(run.mExitCode, 0) << run.mErr;
    return json::parse(ReadAll(mDir / "state.json"));
  }

  fs::path mDir;
};

TEST_F(TouchScriptTest, ABadScriptIsRefusedWithTheLineThatIsWrong) {
  struct Case {
    const char* mText;
    int mLine;
  };
  const Case cases[] = {
      {"0 down 10 10\n1 tap 10 10\n", 2},
      {"0 down 10\n", 1},
      {"# a comment\n\n0 down 10 10 7\n", 3},
      {"x down 10 10\n", 1},
      {"-1 down 10 10\n", 1},
      {"0 down ten 10\n", 1},
      {"0 down 10 nan\n", 1},
      {"5 down 10 10\n6 move 20 10\n4 up 20 10\n", 3},
      {"0 down 3.4e38 10\n", 1},
      {"0 down 10 -100001\n", 1},
      // Numbers are plain decimals, as on the command line.
      {"0 down 0x1p4 10\n", 1},
      {"0 down 0x10 10\n", 1},
      {"0 down +5 10\n", 1},
      {"0 down 10 1e3\n", 1},
      {"0 down .5 10\n", 1},
      {"0 down 10 1e-400\n", 1},
      {"0 down 5. 10\n", 1},
      {"+1 down 10 10\n", 1},
      {"0x1 down 10 10\n", 1},
      {"0 down 10 10\n0 \x01\x1b[2J down 10 10 and a great deal more text than anyone would want to read in one error line\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mText);
    fs::path script = Write("bad.txt", c.mText);
    Outcome run = Game({"--play", "1:3", "--frames", "5", "--touch-script", script.string()});
    EXPECT_EQ(run.mExitCode, 2);
    EXPECT_NE(run.mErr.find(script.string() + ":" + std::to_string(c.mLine) + ": "), std::string::npos) << run.mErr;
    // Exactly one newline, so the message stays on a single line even when the script holds
    // control characters.
    EXPECT_EQ(std::count(run.mErr.begin(), run.mErr.end(), '\n'), 1) << run.mErr;
    // The line is quoted with its control characters escaped, and at most 80 characters of it.
    EXPECT_EQ(std::count_if(run.mErr.begin(), run.mErr.end() - 1, [](char pC) { return pC < 0x20; }), 0) << run.mErr;
    const size_t quote = run.mErr.find(" in \"");
    ASSERT_NE(quote, std::string::npos) << run.mErr;
    // The tail from the space before "in" to the final newline may take 101 characters: 80 of the
    // quoted line and 21 for the text around it and the longer escapes.
    EXPECT_LE(run.mErr.size() - quote, 4 + 80 + 3 * 4 + 5) << run.mErr;
  }
  // Only a regular file of a sane size is read at all.
  const fs::path big = mDir / "big.txt";
  std::ofstream(big) << "0 down 10 10\n";
  // Growing the file keeps its valid first line and fills the rest with zero bytes, taking it to
  // 17 MiB.
  fs::resize_file(big, 17 * 1024 * 1024);
  // The device never reaches an end, so a reader that took the whole file would not return.
  for (const std::string& file : {std::string("/dev/zero"), mDir.string(), big.string()}) {
    SCOPED_TRACE(file);
    Outcome run = Game({"--frames", "5", "--touch-script", file});
    EXPECT_EQ(run.mExitCode, 2);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // No line number follows the path, as no single line is at fault.
    EXPECT_EQ(run.mErr.rfind("idiom-hunt: " + file + ": ", 0), 0u) << run.mErr;
    EXPECT_EQ(std::count(run.mErr.begin(), run.mErr.end(), '\n'), 1) << run.mErr;
  }
  Outcome missing = Game({"--frames", "5", "--touch-script", (mDir / "none.txt").string()});
  EXPECT_EQ(missing.mExitCode, 2);
  EXPECT_NE(missing.mErr.find("none.txt"), std::string::npos);
}

TEST_F(TouchScriptTest, AScriptedPlayerWinsALevelAndTheDumpTellsTheWholeState) {
  // 1080 x 2400 pixels: 4 pixels a canvas unit, cells 40 units wide, so cell (x, y) is centred
  // on pixel (140 + 160 x, 440 + 160 y).
  const std::vector<std::string> level = {"--screen", "1080x2400", "--play", "1:3",
                                          "--seed", "9", "--lang", "ChineseTraditional"};
  // Both runs copy the same level arguments, seed included, because the cells read from the first
  // dump must still hold in the second.
  std::vector<std::string> args = level;
  args.insert(args.end(), {"--frames", "2"});
  json before = Dump(args);
  EXPECT_EQ(before["state"], 1);
  EXPECT_EQ(before["difficulty"], 1);
  EXPECT_EQ(before["level"], 3);
  EXPECT_EQ(before["lives"], 10);
  EXPECT_EQ(before["found"], json::array());
  EXPECT_EQ(before["slots"], json::array());
  EXPECT_EQ(before["win"], false);
  EXPECT_EQ(before["book"], 0);
  ASSERT_EQ(before["grid"].size(), 6u);
  for (const json& column : before["grid"]) ASSERT_EQ(column.size(), 6u);
  // A list of pairs that start with a string becomes a JSON object, while the two plain numbers
  // compared with cellPixels below become an array.
  EXPECT_EQ(before["screen"], json({{"width", 1080}, {"height", 2400}}));
  EXPECT_EQ(before["systemLanguage"], "ChineseTraditional");
  ASSERT_EQ(before["cellPixels"].size(), 6u);
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) {
      // Columns come first here as in the grid: cell (2, 1) must be at pixel (460, 600).
      EXPECT_EQ(before["cellPixels"][x][y], json({140 + 160 * x, 440 + 160 * y})) << "cell " << x << "," << y;
    }
  }
  const json targets = before["targets"];
  ASSERT_GE(targets.size(), 6u);
  for (const json& target : targets) {
    std::string word = target["word"];
    std::string spelled;
    // A cell is a pair of column and row. The characters are joined as UTF-8 strings and compared
    // as such.
    for (const json& cell : target["cells"]) spelled += before["grid"][cell[0].get<int>()][cell[1].get<int>()].get<std::string>();
    EXPECT_EQ(spelled, word) << "the cells read the idiom, first character first";
  }

  std::ostringstream script;
  script << "# a wrong run first: the first idiom backwards\n";
  long frame = 5;
  // A gesture takes 8 frames and the next starts 20 after it, so the first goes down at frame 5,
  // moves on 6 to 11 and lifts at 12, and the second begins at 25. This also keeps the frames in
  // rising order, which the script needs.
  auto gesture = [&](const json& pFrom, const json& pTo) {
    auto px = [](const json& pCell, int pAxis) { return (pAxis == 0 ? 140 : 440) + 160 * pCell[pAxis].get<int>(); };
    script << frame << " down " << px(pFrom, 0) << " " << px(pFrom, 1) << "\n";
    for (int i = 1; i <= 6; ++i) {
      // Six even steps from cell to cell: three cells to the right are 480 pixels, so each move
      // adds 80, half a cell.
      script << frame + i << " move " << px(pFrom, 0) + (px(pTo, 0) - px(pFrom, 0)) * i / 6 << " "
             << px(pFrom, 1) + (px(pTo, 1) - px(pFrom, 1)) * i / 6 << "\n";
    }
    script << frame + 7 << " up " << px(pTo, 0) << " " << px(pTo, 1) << "\n";
    frame += 20;
  };
  gesture(targets[0]["cells"][3], targets[0]["cells"][0]);
  // Targets beyond the ninth get a gesture too. These come after the win, and the lists compared
  // below show that they add nothing.
  for (const json& target : targets) gesture(target["cells"][0], target["cells"][3]);
  args = level;
  // The counter already stands 20 frames past the last press, so the game runs on for 133 frames
  // after the last lift, time for the result screen to come up.
  args.insert(args.end(), {"--touch-script", Write("play.txt", script.str()).string(), "--frames",
                           std::to_string(frame + 120)});
  json after = Dump(args);

  // A level asks for at most nine idioms, however many the board hides.
  const size_t needed = std::min<size_t>(targets.size(), 9);
  json found = json::array();
  json slots = json::array();
  for (size_t k = 0; k < needed; ++k) {
    found.push_back(targets[k]["word"]);
    std::string word = targets[k]["word"];
    // A four-character idiom is 12 bytes and so fills four slots.
    for (size_t i = 0; i < word.size(); i += 3) slots.push_back(word.substr(i, 3));  // one CJK character each
  }
  EXPECT_EQ(after["found"], found);
  EXPECT_EQ(after["slots"], slots);
  EXPECT_EQ(after["lives"], 9);
  EXPECT_EQ(after["win"], true);
  EXPECT_EQ(after["book"], needed) << "every idiom found is in the book";
  EXPECT_EQ(after["state"], 4) << "the result screen is up";
  EXPECT_EQ(after["grid"], before["grid"]);
  EXPECT_EQ(after["targets"], targets);
  EXPECT_GT(after["time"].get<double>(), 0.5);
}

TEST_F(TouchScriptTest, OutsideALevelTheDumpHasNoBoardAndTheHelpNamesBothOptions) {
  json menu = Dump({"--frames", "3"});
  EXPECT_EQ(menu["state"], 0);
  EXPECT_EQ(menu["grid"], json::array());
  EXPECT_EQ(menu["targets"], json::array());
  EXPECT_EQ(menu["cellPixels"], json::array());
  // Null and not 0, so a reader can tell a missing level from a lost one.
  EXPECT_TRUE(menu["lives"].is_null());

  // Run through the shell to catch standard output in a file. Both paths are quoted, so spaces in
  // them do no harm.
  std::system((Quote(IDIOM_HUNT_BINARY) + " --help >" + Quote((mDir / "help.txt").string())).c_str());
  const std::string help = ReadAll(mDir / "help.txt");
  EXPECT_NE(help.find("--touch-script FILE"), std::string::npos);
  EXPECT_NE(help.find("FRAME PHASE X Y"), std::string::npos);
  EXPECT_NE(help.find("--dump-state FILE"), std::string::npos);
}

}  // namespace
