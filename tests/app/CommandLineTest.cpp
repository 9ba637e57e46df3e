/*
 * Checks the game from its command line: most tests start it with RunGame and judge the exit code,
 * the text on both output streams and the screenshot it leaves. The codes form a contract: 0 for a
 * completed run, 1 for a run that fails at its work, 2 for arguments it refuses. The last test
 * instead builds TestGame objects in this process, because it compares canvas values that no
 * output shows.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Screen.h"
#include "support/GameProcess.h"
#include "support/TestGame.h"
#include "toolkit/ZebCanvas.h"

namespace fs = std::filesystem;

namespace {

// Width and height from a PNG's header, or 0 x 0 when it is no PNG.
std::pair<int, int> PngSize(const fs::path& pFile) {
  std::string bytes = ReadAll(pFile);
  // The size test comes first because the reads below reach byte 23: 8 bytes of signature, 4 of
  // chunk length, 4 of chunk type, then width at 16 and height at 20.
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
    return {0, 0};
  }
  auto be32 = [&](size_t at) {
    // Going through unsigned char stops a byte of 0x80 or more from being sign-extended and
    // setting all the higher bits. Width 1080 is stored as 00 00 04 38, which gives 4 * 256 + 56.
    return static_cast<int>(static_cast<unsigned char>(bytes[at]) << 24 | static_cast<unsigned char>(bytes[at + 1]) << 16 |
                            static_cast<unsigned char>(bytes[at + 2]) << 8 | static_cast<unsigned char>(bytes[at + 3]));
  };
  return {be32(16), be32(20)};
}

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override { mDir = MakeTempDir("command-line"); }
  void TearDown() override { fs::remove_all(mDir); }
  fs::path mDir;
};

TEST_F(CommandLineTest, AHeadlessRunSavesTheLastFrameAndExitsCleanly) {
  struct Case {
    std::vector<std::string> mScreen;
    int mWidth, mHeight;
  };
  // The first case passes no --screen, so it pins the default size of 1080 x 1920.
  const Case cases[] = {{{}, 1080, 1920}, {{"--screen", "1536x2048"}, 1536, 2048}, {{"--screen", "1080x2160"}, 1080, 2160}};
  for (const Case& c : cases) {
    // The three heights differ, so each run has its own file and an earlier screenshot cannot pass
    // for a missing one.
    fs::path shot = mDir / ("out" + std::to_string(c.mHeight) + ".png");
    std::vector<std::string> args = {"--headless", "--frames", "120", "--screenshot", shot.string()};
    args.insert(args.end(), c.mScreen.begin(), c.mScreen.end());
    ProcessResult run = RunGame(args, mDir);
    EXPECT_EQ(run.mExitCode, 0) << run.mErr;
    EXPECT_EQ(run.mErr, "");
    EXPECT_EQ(PngSize(shot), std::make_pair(c.mWidth, c.mHeight));
  }
  // The progress of the run is in the data directory.
  EXPECT_TRUE(fs::exists(mDir / "data"));
}

TEST_F(CommandLineTest, AScreenshotThatIsNotWrittenWholeIsAnError) {
  // On Linux /dev/full opens normally and fails each write as if the disk were full, so this
  // reaches the error after opening.
  ProcessResult run = RunGame({"--headless", "--frames", "2", "--screenshot", "/dev/full"}, mDir);
  EXPECT_EQ(run.mExitCode, 1);
  EXPECT_NE(run.mErr.find("cannot write the screenshot /dev/full"), std::string::npos) << run.mErr;
}

TEST_F(CommandLineTest, BadOptionsGiveOneLineAndExitCodeTwo) {
  // 50x50 is well formed and is refused for its size alone. The last two cases hold bytes that are
  // not valid UTF-8: C0 80 is an overlong form and FF never occurs.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--headless", "extra"},
      {"--screen"},
      {"--screen", "1080"},
      {"--screen", "1080x"},
      {"--screen", "50x50"},
      {"--screen", "1080x1920x3"},
      {"--screen", "-1080x1920"},
      {"--frames", "0"},
      {"--frames", "ten"},
      {"--frames", "12.5"},
      {"--seed", "-1"},
      {"--network", "sometimes"},
      {"--window-scale", "9"},
      {"--window-scale", "x"},
      {"--lang", ""},
      {"--screenshot"},
      {"--lang", "Chinese\xC0\x80", "--headless", "--frames", "1", "--dump-state", "state.json"},
      {"--data-dir", "\xFF", "--headless", "--frames", "1"},
  };
  for (const auto& args : cases) {
    ProcessResult run = RunGame(args, mDir);
    std::string shown = args[0] + (args.size() > 1 ? " " + args[1] : "");
    EXPECT_EQ(run.mExitCode, 2) << shown;
    EXPECT_EQ(run.mOut, "") << shown;
    // Stops here on empty output, since size() - 1 would wrap round to npos, equal to a failed
    // find, and the one-line check below would pass.
    ASSERT_FALSE(run.mErr.empty()) << shown;
    EXPECT_EQ(run.mErr.rfind("idiom-hunt: ", 0), 0u) << run.mErr;
    EXPECT_EQ(run.mErr.find('\n'), run.mErr.size() - 1) << run.mErr;  // exactly one line
  }
  ProcessResult help = RunGame({"--help"}, mDir);
  EXPECT_EQ(help.mExitCode, 0);
  EXPECT_NE(help.mOut.find("--screen WxH"), std::string::npos);
  ProcessResult version = RunGame({"--version"}, mDir);
  EXPECT_EQ(version.mExitCode, 0);
  EXPECT_EQ(version.mOut, "idiom-hunt " IDIOM_HUNT_VERSION "\n");
}

// Inside the game: the canvas is 600 units high on every shape, as wide as the shape allows.
TEST(CanvasShapeTest, TheCanvasKeepsItsHeightOnEveryScreen) {
  struct Case {
    int mWidth, mHeight;
  };
  for (const Case& c : {Case{1080, 1920}, Case{1536, 2048}, Case{1080, 2160}}) {
    TestGame::Config config;
    config.mWidth = c.mWidth;
    config.mHeight = c.mHeight;
    TestGame game(config);
    game.Step(2);
    EXPECT_EQ(ZebCanvas::kCanvasSizeY, 600.0f);
    // The float factor comes first, so the division is not an integer one: the widths are 337.5,
    // 450 and 300 units.
    EXPECT_FLOAT_EQ(ZebCanvas::kCanvasSizeX, 600.0f * c.mWidth / c.mHeight) << c.mWidth << "x" << c.mHeight;
    EXPECT_FLOAT_EQ(platform::Screen::PixelsPerUnit(), c.mHeight / 600.0f);
  }
}

}  // namespace
