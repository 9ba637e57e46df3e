#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/WindowDriver.h"
#include "platform/sdl/PixelImage.h"
#include "support/TestGame.h"

// The real game in a window of the display, played from outside with X mouse events: the
// path a player's mouse takes, from the X server through SDL to the selection.
namespace {

namespace fs = std::filesystem;
using namespace windowdriver;

class RealWindowTest : public WindowTest {
 protected:
  RealWindowTest() : WindowTest("idiom-hunt-real-window") {}
};

TEST_F(RealWindowTest, ADragOfTheMouseOverAHiddenIdiomFindsIt) {
  const int seed = 11;
  const nlohmann::json board = HeadlessLevel(mDir, LevelOptions(mData, seed));
  ASSERT_TRUE(board.is_object());
  ASSERT_GE(board["targets"].size(), 2u);
  const nlohmann::json& target = board["targets"][0];

  WindowGame game(mDir);
  std::vector<std::string> args = LevelOptions(mData, seed);
  const fs::path shot = mDir / "window.png", dump = mDir / "window.json";
  args.insert(args.end(), {"--frames", "100000", "--screenshot", shot.string(), "--dump-state", dump.string(), "--verbose"});
  ASSERT_TRUE(game.Start(args)) << game.Log();
  EXPECT_EQ(game.Geometry(), std::make_pair(540, 960));
  ASSERT_TRUE(game.WaitForBoard()) << game.Log();
  ASSERT_TRUE(game.DragOver(target, 6));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the characters fly into their slots
  ASSERT_EQ(game.Stop(), 0) << game.Log();

  const nlohmann::json state = ReadJson(dump);
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["grid"], board["grid"]) << "the window's board is the headless one";
  EXPECT_EQ(state["found"], nlohmann::json::array({target["word"]}));
  EXPECT_EQ(state["lives"], 10);
  // The found idiom is written into the first slots, character by character.
  ASSERT_EQ(state["slots"].size(), 4u);
  std::string slots;
  for (const auto& slot : state["slots"]) slots += slot.get<std::string>();
  EXPECT_EQ(slots, target["word"].get<std::string>());
  const std::string log = game.Log();
  EXPECT_NE(log.find("window 540x960 for a screen of 1080x1920"), std::string::npos) << log;
  EXPECT_EQ(log.find("没有检测到玩家的滑动方向"), std::string::npos) << log;

  // The capsule lies over the run: between its two middle cells, where no character is drawn.
  platform::PixelImage image;
  ASSERT_TRUE(platform::PixelImage::Load(shot.string(), image));
  ASSERT_EQ(image.mWidth, kPhoneWidth);
  ASSERT_EQ(image.mHeight, kPhoneHeight);
  const auto& cells = target["cells"];
  const Point a = CellToPhone(cells[1][0], cells[1][1], 6), b = CellToPhone(cells[2][0], cells[2][1], 6);
  const unsigned between = image.Get(static_cast<int>((a.first + b.first) / 2), static_cast<int>((a.second + b.second) / 2));
  EXPECT_GT(Saturation(between), 120) << std::hex << between;
  // A cell of no idiom found keeps the board's cream.
  const Point corner = CellToPhone(0, 0, 6);
  EXPECT_LT(Saturation(image.Get(static_cast<int>(corner.first) - 40, static_cast<int>(corner.second) - 40)), 60);
}

// A level won with the mouse raises the record; a new process on the same data directory
// opens that level from the menu's first button.
TEST_F(RealWindowTest, ARestartedProcessContinuesAtTheStoredRecord) {
  const int seed = 23;
  const nlohmann::json board = HeadlessLevel(mDir, LevelOptions(mData, seed));
  ASSERT_TRUE(board.is_object());
  {
    WindowGame game(mDir, "win");
    std::vector<std::string> args = LevelOptions(mData, seed);
    const fs::path dump = mDir / "win.json";
    args.insert(args.end(), {"--frames", "100000", "--dump-state", dump.string(), "--verbose"});
    ASSERT_TRUE(game.Start(args)) << game.Log();
    ASSERT_TRUE(game.WaitForBoard()) << game.Log();
    for (const auto& target : board["targets"]) ASSERT_TRUE(game.DragOver(target, 6));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_EQ(game.Stop(), 0) << game.Log();
    const nlohmann::json state = ReadJson(dump);
    EXPECT_EQ(state["found"].size(), board["targets"].size());
    EXPECT_EQ(state["win"], true);
  }

  WindowGame again(mDir, "again");
  const fs::path shot = mDir / "again.png", dump = mDir / "again.json";
  ASSERT_TRUE(again.Start({"--seed", "1", "--window-scale", "0.5", "--data-dir", mData.string(), "--network", "online",
                           "--lang", "ChineseSimplified", "--frames", "100000", "--screenshot", shot.string(),
                           "--dump-state", dump.string(), "--verbose"}))
      << again.Log();
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));  // the menu's buttons settle
  // The easy button stands 30 canvas units above the menu's centre.
  ASSERT_TRUE(again.Click(CanvasToPhone({0, 30})));
  EXPECT_TRUE(again.WaitForLog("合规: ", 30)) << "no board was made";
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  ASSERT_EQ(again.Stop(), 0) << again.Log();
  const nlohmann::json state = ReadJson(dump);
  EXPECT_EQ(state["difficulty"], 1);
  EXPECT_EQ(state["level"], 2) << "the level after the one won";
  EXPECT_EQ(state["grid"].size(), 6u);
}

// The whole loop with the mouse: the menu's easy button, the level won by dragging, the
// result's next button, the next level's pause button and the pause screen's menu button.
// The buttons' places are their canvas positions in the scene and templates: the menu's
// "Group/1" at (0, 30), the result's "Board/3" at (62, -124), the HUD's "PauseButton" at
// (148, 286) and the pause screen's "3" at (0, -89). Adverts are made to fail so that none
// covers the result.
TEST_F(RealWindowTest, MenuLevelResultNextLevelPauseMenuWithTheMouse) {
  const int seed = 31;
  const nlohmann::json board = HeadlessLevel(mDir, LevelOptions(mData, seed));
  ASSERT_TRUE(board.is_object());
  WindowGame game(mDir, "loop");
  const fs::path shot = mDir / "loop.png", dump = mDir / "loop.json";
  ASSERT_TRUE(game.Start({"--seed", std::to_string(seed), "--window-scale", "0.5", "--data-dir", mData.string(),
                          "--network", "online", "--lang", "ChineseSimplified", "--ad-fail", "3", "--frames", "100000",
                          "--screenshot", shot.string(), "--dump-state", dump.string(), "--verbose"}))
      << game.Log();
  // How often the log has a line: the word draw writes one per board.
  auto count = [&](const std::string& pText) {
    const std::string log = game.Log();
    int n = 0;
    for (size_t at = log.find(pText); at != std::string::npos; at = log.find(pText, at + 1)) ++n;
    return n;
  };
  auto waitFor = [&](const std::string& pText, int pCount) {
    for (int i = 0; i < 600 && count(pText) < pCount; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return count(pText) >= pCount;
  };
  auto boards = [&] { return count("合规: "); };
  auto waitForBoards = [&](int pCount) { return waitFor("合规: ", pCount); };
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  ASSERT_TRUE(game.Click(CanvasToPhone({0, 30})));
  ASSERT_TRUE(waitForBoards(1)) << "the easy button opened no level\n" << game.Log();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the curtain opens
  for (const auto& target : board["targets"]) ASSERT_TRUE(game.DragOver(target, 6));
  std::this_thread::sleep_for(std::chrono::milliseconds(4000));  // the result screen comes in
  ASSERT_TRUE(game.Click(CanvasToPhone({62, -124})));
  ASSERT_TRUE(waitForBoards(2)) << "the next button opened no level\n" << game.Log();
  std::this_thread::sleep_for(std::chrono::milliseconds(3500));  // the curtain lifts: 30 frames, slow ones here
  ASSERT_TRUE(game.Click(CanvasToPhone({148, 286})));
  std::this_thread::sleep_for(std::chrono::milliseconds(3000));  // the pause screen comes in
  ASSERT_TRUE(game.Click(CanvasToPhone({0, -89})));
  // The curtain darkens over 60 frames before the menu loads: seconds where frames are slow.
  std::this_thread::sleep_for(std::chrono::milliseconds(12000));
  ASSERT_EQ(game.Stop(), 0) << game.Log();

  const nlohmann::json state = ReadJson(dump);
  EXPECT_EQ(state["state"], 0) << "back in the menu";
  EXPECT_EQ(state["level"], 2);
  EXPECT_EQ(state["grid"].size(), 0u) << "no level is left behind";
  EXPECT_EQ(boards(), 2);
  // The menu shows again: the easy button's green left of its caption.
  platform::PixelImage image;
  ASSERT_TRUE(platform::PixelImage::Load(shot.string(), image));
  const Point easy = CanvasToPhone({-75, 30});
  EXPECT_GT(Saturation(image.Get(static_cast<int>(easy.first), static_cast<int>(easy.second))), 60);
}

}  // namespace
