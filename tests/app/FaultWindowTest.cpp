#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/WindowDriver.h"
#include "platform/sdl/PixelImage.h"
#include "support/TestGame.h"

// The real game in a window when the desktop takes things away: the sound card, the window's
// place on the screen, its size. The level goes on and takes the mouse as before.
namespace {

namespace fs = std::filesystem;
using namespace windowdriver;

class FaultWindowTest : public WindowTest {
 protected:
  FaultWindowTest() : WindowTest("idiom-hunt-fault-window") {}
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    mBoard = HeadlessLevel(mDir, LevelOptions(mData, kSeed));
    ASSERT_TRUE(mBoard.is_object());
    ASSERT_GE(mBoard["targets"].size(), 2u);
  }
  static constexpr int kSeed = 29;
  nlohmann::json mBoard;
};

// OpenAL Soft's wave writer stands in for the sound card; a limit on the size of the files the
// game may write makes its writes fail a few seconds in, which OpenAL reports as the device
// being disconnected, as when a USB headset is pulled out.
TEST_F(FaultWindowTest, TheSoundCardGoingAwayMidLevelLeavesTheLevelPlayingSilently) {
  const fs::path config = mDir / "alsoft.conf", wave = mDir / "sound.wav";
  std::ofstream(config) << "[wave]\nfile = " << wave.string() << "\n";
  WindowGame game(mDir);
  std::vector<std::string> args = LevelOptions(mData, kSeed);
  const fs::path dump = mDir / "state.json";
  args.insert(args.end(), {"--frames", "100000", "--dump-state", dump.string(), "--verbose"});
  // 3000 blocks of 512 bytes: about four seconds of OpenAL's float stereo at 44.1 kHz.
  const std::string prelude = "ulimit -f 3000; trap '' XFSZ; export ALSOFT_DRIVERS=wave ALSOFT_CONF=" +
                              Quote(config.string());
  ASSERT_TRUE(game.Start(args, prelude)) << game.Log();
  ASSERT_TRUE(game.WaitForBoard()) << game.Log();
  ASSERT_TRUE(game.DragOver(mBoard["targets"][0], 6)) << "found while there is sound";
  ASSERT_TRUE(game.WaitForLog("the audio device was disconnected; the game goes on without sound", 30))
      << game.Log();
  ASSERT_TRUE(game.DragOver(mBoard["targets"][1], 6)) << "found in silence";
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  ASSERT_EQ(game.Stop(), 0) << game.Log();

  const std::string log = game.Log();
  EXPECT_EQ(log.find("no audio device could be opened"), std::string::npos) << "the wave writer was the device";
  EXPECT_GT(fs::file_size(wave), 100000u) << "the level made sound before the device went";
  const nlohmann::json state = ReadJson(dump);
  EXPECT_EQ(state["found"], nlohmann::json::array({mBoard["targets"][0]["word"], mBoard["targets"][1]["word"]}))
      << game.Log();
  EXPECT_EQ(state["lives"], 10);
}

// Hidden and shown again (a window manager's minimise unmaps the window; Xvfb has none, so
// the test unmaps it itself), then resized to another shape: the game keeps running, takes
// the mouse through the letterbox and still draws the phone's pixels.
TEST_F(FaultWindowTest, MinimisedRestoredAndResizedTheLevelGoesOn) {
  WindowGame game(mDir);
  std::vector<std::string> args = LevelOptions(mData, kSeed);
  const fs::path shot = mDir / "resized.png", dump = mDir / "state.json";
  args.insert(args.end(), {"--frames", "100000", "--screenshot", shot.string(), "--dump-state", dump.string(), "--verbose"});
  ASSERT_TRUE(game.Start(args)) << game.Log();
  ASSERT_TRUE(game.WaitForBoard()) << game.Log();

  ASSERT_TRUE(game.Xdo("windowminimize $w"));
  ASSERT_TRUE(game.Xdo("windowunmap --sync $w"));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  ASSERT_TRUE(game.Xdo("windowmap --sync $w windowraise $w"));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_TRUE(game.DragOver(mBoard["targets"][0], 6));

  // Wider and shorter than the phone: bars at the sides.
  ASSERT_TRUE(game.Xdo("windowsize --sync $w 720 800"));
  ASSERT_TRUE(game.WaitForLog("window resized to 720x800", 10)) << game.Log();
  EXPECT_EQ(game.Geometry(), std::make_pair(720, 800));
  ASSERT_TRUE(game.DragOver(mBoard["targets"][1], 6));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  ASSERT_EQ(game.Stop(), 0) << game.Log();

  const nlohmann::json state = ReadJson(dump);
  EXPECT_EQ(state["found"], nlohmann::json::array({mBoard["targets"][0]["word"], mBoard["targets"][1]["word"]}))
      << game.Log();
  EXPECT_EQ(state["lives"], 10);
  platform::PixelImage image;
  ASSERT_TRUE(platform::PixelImage::Load(shot.string(), image));
  EXPECT_EQ(image.mWidth, kPhoneWidth);
  EXPECT_EQ(image.mHeight, kPhoneHeight);
  const auto& cells = mBoard["targets"][1]["cells"];
  const Point a = CellToPhone(cells[1][0], cells[1][1], 6), b = CellToPhone(cells[2][0], cells[2][1], 6);
  const unsigned between = image.Get(static_cast<int>((a.first + b.first) / 2), static_cast<int>((a.second + b.second) / 2));
  EXPECT_GT(Saturation(between), 120) << std::hex << between << ": the second capsule is drawn";
}

}  // namespace
