#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/sdl/DesktopBackend.h"
#include "platform/sdl/PixelImage.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/WindowSearch.h"
#include "support/ErrorLogGuard.h"

namespace platform {
namespace {

TEST(DesktopBackendTest, DefaultWindowFollowsTheDesktopsScaleAndFitsIt) {
  struct Case {
    int mScreenW, mScreenH, mDesktopW, mDesktopH;
    float mDesktopScale, mScale;
  };
  const Case cases[] = {
      {1080, 1920, 0, 0, 1, 0.5f},                       // 540 x 960
      {1080, 2160, 0, 0, 1, 960.0f / 2160},              // 480 x 960
      {1080, 1920, 1920, 1050, 1, 0.5f},                 // fits as it is
      {1080, 1920, 1366, 728, 1, 0.92f * 728 / 1920},    // a small laptop
      {1920, 1080, 1280, 1000, 1, 0.92f * 1280 / 1920},  // a wide screen on a narrow desktop
      {1080, 1920, 3840, 2160, 2, 1.0f},                 // 192 dpi: 1080 x 1920, as 540 x 960 looks at 96
      {1080, 1920, 3840, 2000, 2, 0.92f * 2000 / 1920},  // ... less the panels
      {1080, 1920, 2560, 1600, 1.5f, 0.75f},             // a scale of 150 %
      {1080, 1920, 1920, 1050, 0.5f, 0.5f},              // never smaller than at 96 dpi
      {1080, 1920, 0, 0, 100, 2.0f},                     // at most four times as big
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(
        DesktopBackend::DefaultWindowScale(c.mScreenW, c.mScreenH, c.mDesktopW, c.mDesktopH, c.mDesktopScale), c.mScale)
        << c.mScreenW << "x" << c.mScreenH << " on " << c.mDesktopW << "x" << c.mDesktopH << " at " << c.mDesktopScale;
  }
}

TEST(DesktopBackendTest, DesktopScaleFromTheEnvironmentThenTheDpi) {
  struct Case {
    const char* mGdk;
    const char* mQt;
    float mDpi, mScale;
  };
  const Case cases[] = {
      {nullptr, nullptr, 0, 1},       // nothing known
      {nullptr, nullptr, 192, 2},     // the display's dots per inch
      {nullptr, nullptr, 72, 1},      // a low one enlarges nothing
      {"2", nullptr, 96, 2},          // GDK_SCALE over the dpi
      {"1", "2", 192, 1},             // GDK_SCALE over everything
      {nullptr, "1.5", 96, 1.5f},     // QT_SCALE_FACTOR
      {"", "1.25", 0, 1.25f},         // an empty one is not set
      {"two", "x", 144, 1.5f},        // nor one that is not a number
      {"-2", "nan", 0, 1},            // nor a negative one or NaN
      {"16", nullptr, 0, 4},          // at most four
  };
  for (const Case& c : cases) {
    auto getenv = [&](const char* pName) { return std::string(pName) == "GDK_SCALE" ? c.mGdk : c.mQt; };
    EXPECT_FLOAT_EQ(DesktopBackend::DesktopScale(getenv, c.mDpi), c.mScale)
        << (c.mGdk ? c.mGdk : "-") << " " << (c.mQt ? c.mQt : "-") << " " << c.mDpi;
  }
}

// Opens a real window: runs where a display exists (Xvfb in CI), is skipped where none does.
class DesktopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << kNoDisplay;
    try {
      mBackend = std::make_unique<DesktopBackend>(1080, 1920, 0.25f);
    } catch (const std::runtime_error& e) {
      FAIL() << "no window could be opened on the display " << std::getenv("DISPLAY") << ": " << e.what();
    }
    Input::Reset();
  }
  void TearDown() override { Input::Reset(); }

  // Pumps and draws frames until pDone says so, for at most two seconds.
  template <typename F>
  bool PumpUntil(F pDone) {
    for (int i = 0; i < 120; ++i) {
      mBackend->NextFrameSeconds();
      EXPECT_TRUE(mBackend->PumpEvents());
      // Comes after PumpEvents and before pDone, so that pDone sees the presses that have just
      // arrived as this frame's.
      Input::BeginFrame();
      if (pDone()) return true;
      mBackend->GetRenderer().BeginFrame(Color::Black());
      mBackend->GetRenderer().EndFrame();
      mBackend->Present();
    }
    return false;
  }

  std::unique_ptr<DesktopBackend> mBackend;
};

TEST_F(DesktopWindowTest, DrawsThePhonesPixelsAndKeepsTheFrameForScreenshots) {
  ErrorLogGuard::Expect("no audio device could be opened");
  EXPECT_FALSE(mBackend->IsHeadless());
  EXPECT_FLOAT_EQ(mBackend->GetWindowScale(), 0.25f);
  EXPECT_TRUE(mBackend->PumpEvents());
  EXPECT_EQ(Screen::GetWidth(), 1080);
  EXPECT_EQ(Screen::GetHeight(), 1920);
  Renderer& renderer = mBackend->GetRenderer();
  renderer.BeginFrame({1, 0, 0, 1});
  renderer.DrawTexture(0, {1000, 100, 100, 100, 0}, {0, 1, 0, 1});
  renderer.EndFrame();
  mBackend->Present();  // the window's own buffer is gone after this; the frame is not
  float seconds = mBackend->NextFrameSeconds();
  EXPECT_GE(seconds, 0.0f);
  EXPECT_LE(seconds, DesktopBackend::kMaxFrameSeconds);

  std::string file = ::testing::TempDir() + "desktop_backend_shot.png";
  ASSERT_TRUE(renderer.SaveScreenshot(file));
  PixelImage shot;
  ASSERT_TRUE(PixelImage::Load(file, shot));
  EXPECT_EQ(shot.mWidth, 1080);
  EXPECT_EQ(shot.mHeight, 1920);
  EXPECT_EQ(shot.Get(540, 960), 0xFFFF0000u);
  EXPECT_EQ(shot.Get(1000, 100), 0xFF00FF00u);
}

TEST_F(DesktopWindowTest, MouseAndKeysArriveInPhonePixelsFromTheBottomLeft) {
  ErrorLogGuard::Expect("no audio device could be opened");
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
  int frames = 0;
  PumpUntil([&] { return ++frames == 10; });  // let the window appear
  // The window is 270 x 480; its point (135, 120) is the phone's (540, 480) from the top.
  std::string command = "(" + FindWindowOfPid(getpid()) + " &&" +
                        " xdotool windowraise \"$w\" &&" +
                        " xdotool mousemove --sync --window \"$w\" 135 120 click 1 key Escape) >/dev/null 2>&1 &";
  ASSERT_EQ(std::system(command.c_str()), 0);
  bool clicked = false, escaped = false;
  Vector3 at;
  PumpUntil([&] {
    if (Input::GetMouseButtonDown(0)) {
      clicked = true;
      at = Input::GetMousePosition();
    }
    escaped = escaped || Input::GetKeyDown(KeyCode::kEscape);
    return clicked && escaped;
  });
  ASSERT_TRUE(clicked);
  EXPECT_NEAR(at.x, 540, 4);
  EXPECT_NEAR(at.y, 1920 - 480, 4);
  EXPECT_TRUE(escaped);
}

}  // namespace
}  // namespace platform
