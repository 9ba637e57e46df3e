#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/WindowDriver.h"
#include "platform/Prefs.h"

// The game's window as a desktop game's: F11 and Alt+Enter fill the screen and give the window
// back its place, and its size, place and fullscreen state come back at the next start.
namespace {

using namespace windowdriver;
using Pair = std::pair<int, int>;

// Under a window manager, as on a desktop: it is the window manager that gives a window the
// whole screen and its place back.
class KeptWindowTest : public WindowTest {
 protected:
  KeptWindowTest() : WindowTest("idiom-hunt-kept-window") {}
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    if (std::system("command -v openbox >/dev/null 2>&1") != 0) GTEST_SKIP() << "openbox is not installed";
    mManager = std::atoi(Output("openbox --sm-disable >/dev/null 2>&1 & echo $!").c_str());
    ASSERT_GT(mManager, 0);
    // Its check window says it is running.
    for (int i = 0; i < 100 && Output("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") == std::string::npos;
         ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  void TearDown() override {
    if (mManager > 0) kill(mManager, SIGTERM);
    for (int i = 0; i < 100 && mManager > 0 && kill(mManager, 0) == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    WindowTest::TearDown();
  }

  // The game at its menu in a window of the size it chooses itself.
  bool Start(WindowGame& pGame, std::vector<std::string> pMore = {}) {
    std::vector<std::string> args = {"--data-dir", mData.string(), "--network", "online",
                                     "--lang",     "ChineseSimplified", "--verbose"};
    args.insert(args.end(), pMore.begin(), pMore.end());
    return pGame.Start(args) && pGame.WaitForLog("window ", 30);
  }

  // The screen's size, as the X server has it.
  Pair ScreenSize() {
    std::string text = Output("xdotool getdisplaygeometry");
    const size_t space = text.find(' ');
    if (space == std::string::npos) return {0, 0};
    return {std::atoi(text.c_str()), std::atoi(text.c_str() + space + 1)};
  }

  // Waits up to five seconds for the window's size and place to be what pExpected says.
  static bool Becomes(const std::function<bool()>& pExpected) {
    for (int i = 0; i < 100; ++i) {
      if (pExpected()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // Presses pKey with the pointer over the window, which then has the keyboard.
  static bool Press(WindowGame& pGame, const std::string& pKey) {
    return pGame.Xdo("mousemove --window $w 40 40 sleep 0.1 key " + pKey);
  }

  pid_t mManager = 0;
};

TEST_F(KeptWindowTest, F11AndAltEnterFillTheScreenAndGiveThePlaceBack) {
  WindowGame game(mDir);
  ASSERT_TRUE(Start(game)) << game.Log();
  const Pair size = game.Geometry(), place = game.Position(), screen = ScreenSize();
  ASSERT_GT(screen.first, 0);
  // The default window is phone-shaped and smaller than the screen.
  EXPECT_LT(size.second, screen.second);
  EXPECT_NEAR(size.first * 16.0 / 9, size.second, 2.0);
  for (const std::string key : {"F11", "alt+Return"}) {
    ASSERT_TRUE(Press(game, key));
    EXPECT_TRUE(Becomes([&] { return game.Geometry() == screen && game.Position() == Pair(0, 0); }))
        << key << " leaves the window at " << game.Geometry().first << "x" << game.Geometry().second;
    ASSERT_TRUE(Press(game, key));
    EXPECT_TRUE(Becomes([&] { return game.Geometry() == size && game.Position() == place; }))
        << key << " again leaves the window at " << game.Geometry().first << "x" << game.Geometry().second;
  }
  EXPECT_EQ(game.Stop(), 0) << game.Log();
}

TEST_F(KeptWindowTest, TheNextStartOpensTheWindowAsItWasLeft) {
  const Pair size{450, 800};
  Pair place;
  {
    WindowGame game(mDir, "moved");
    ASSERT_TRUE(Start(game)) << game.Log();
    const Pair before = game.Position();
    ASSERT_TRUE(game.Xdo("windowsize $w 450 800 windowmove $w 200 40"));
    // The window manager keeps the frame's top left there: the window's own is below its title.
    ASSERT_TRUE(Becomes([&] { return game.Geometry() == size && game.Position() != before; }));
    place = game.Position();
    EXPECT_NEAR(place.first, 200, 30);
    EXPECT_NEAR(place.second, 40, 60);
    EXPECT_EQ(game.Stop(), 0) << game.Log();
  }
  {
    WindowGame game(mDir, "fullscreen");
    ASSERT_TRUE(Start(game)) << game.Log();
    EXPECT_EQ(game.Geometry(), size);
    EXPECT_EQ(game.Position(), place);
    ASSERT_TRUE(Press(game, "F11"));
    ASSERT_TRUE(Becomes([&] { return game.Geometry() == ScreenSize(); }));
    EXPECT_EQ(game.Stop(), 0) << game.Log();
  }
  {
    WindowGame game(mDir, "back");
    ASSERT_TRUE(Start(game)) << game.Log();
    EXPECT_TRUE(Becomes([&] { return game.Geometry() == ScreenSize(); })) << game.Log();
    ASSERT_TRUE(Press(game, "F11"));
    EXPECT_TRUE(Becomes([&] { return game.Geometry() == size && game.Position() == place; }));
    EXPECT_EQ(game.Stop(), 0) << game.Log();
  }
  {
    // A size asked for on the command line wins, and leaves the kept one alone.
    WindowGame game(mDir, "asked");
    ASSERT_TRUE(Start(game, {"--window-scale", "0.25"})) << game.Log();
    EXPECT_EQ(game.Geometry(), Pair(270, 480));
    EXPECT_EQ(game.Stop(), 0) << game.Log();
  }
  // A place on a display that is gone opens the default window, in the middle of the screen.
  ASSERT_TRUE(platform::Prefs::Open(mData));
  EXPECT_EQ(platform::Prefs::GetInt("WindowWidth"), size.first);
  EXPECT_EQ(platform::Prefs::GetInt("WindowFullscreen"), 0);
  platform::Prefs::SetInt("WindowX", 5000);
  platform::Prefs::Close();
  WindowGame game(mDir, "gone");
  ASSERT_TRUE(Start(game)) << game.Log();
  const Pair fresh = game.Geometry(), screen = ScreenSize();
  EXPECT_NE(fresh, size);
  EXPECT_NEAR(game.Position().first, (screen.first - fresh.first) / 2, 8);  // the frame's edge aside
  EXPECT_EQ(game.Stop(), 0) << game.Log();
}

}  // namespace
