#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <SDL.h>

#include <chrono>

#include "app/GameApp.h"
#include "level/GameLayer.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "platform/sdl/DesktopBackend.h"
#include "platform/sdl/PixelImage.h"
#include "platform/sdl/SdlRenderer.h"
#include "play/GameUI.h"
#include "support/TestGame.h"
#include "support/WindowSearch.h"

// The game in a real window of the display: what it draws and when it draws it.
namespace {

using platform::PixelImage;
using platform::SdlRenderer;
using platform::Time;

// Notes the real time at which a wait of real seconds ends; draws nothing.
class Alarm : public platform::Component {
 public:
  platform::Routine Ring(float pSeconds) {
    co_await platform::WaitForRealSeconds(pSeconds);
    mRangAt = Time::GetRealTime();
  }
  double mRangAt = -1;
};

class StillFrameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << kNoDisplay;
    mDataDir = MakeTempDir("idiom-hunt-still-frame");
    AppOptions options;
    options.mWindowScale = 0.5f;  // 540 x 960
    options.mLanguage = "ChineseSimplified";
    options.mNetwork = "online";
    options.mSeed = 3;
    options.mDataDir = mDataDir.string();
    // The second level: the first one's tutorial finger would keep the screen moving.
    options.mPlayDifficulty = 1;
    options.mPlayLevel = 2;
    mApp = std::make_unique<GameApp>(options);
    if (!mApp->Start()) FAIL() << "no window could be opened on the display " << std::getenv("DISPLAY");
  }

  void TearDown() override {
    mApp.reset();
    std::error_code ec;
    if (!mDataDir.empty()) std::filesystem::remove_all(mDataDir, ec);
  }

  SdlRenderer& Renderer() { return static_cast<platform::DesktopBackend&>(mApp->GetBackend()).GetSdlRenderer(); }

  // Steps frames until the window skips pFrames frames in a row, for at most five seconds.
  bool StepUntilStill(int pFrames = 10) {
    for (int i = 0; i < 300; ++i) {
      long presented = Renderer().GetPresentedCount();
      int still = 0;
      while (still < pFrames && mApp->StepFrame(true) && Renderer().GetPresentedCount() == presented) ++still;
      if (still == pFrames) return true;
    }
    return false;
  }

  std::filesystem::path mDataDir;
  std::unique_ptr<GameApp> mApp;
};

TEST_F(StillFrameWindowTest, AStillScreenIsNotDrawnAgainWhileTimeRunsAndTheFirstChangeShowsAtOnce) {
  ErrorLogGuard::Expect("no audio device could be opened");
  ASSERT_TRUE(StepUntilStill());  // the level's board, once its opening has played
  GameLayer::pInstance->mGameUI->PauseGame();
  ASSERT_TRUE(StepUntilStill());

  // A second of a still pause screen: no frame is drawn, and time and routines go on as ever.
  Alarm* alarm = mApp->GetEngine().FindObject("Prefab_GamePause(Clone)")->AddComponent<Alarm>();
  const double start = Time::GetRealTime();
  alarm->StartRoutine(alarm->Ring(0.5f));
  const long presented = Renderer().GetPresentedCount();
  const long skipped = Renderer().GetSkippedCount();
  const long frames = mApp->GetFrame();
  while (Time::GetRealTime() - start < 1.0) ASSERT_TRUE(mApp->StepFrame(true));
  EXPECT_EQ(Renderer().GetPresentedCount(), presented);
  EXPECT_EQ(Renderer().GetSkippedCount() - skipped, mApp->GetFrame() - frames);
  // Frames kept their pace (at most 60 a second, so the loop slept), and the alarm rang in the
  // frame its half second ended.
  EXPECT_LE(mApp->GetFrame() - frames, 64);
  EXPECT_GE(mApp->GetFrame() - frames, 20);
  ASSERT_GE(alarm->mRangAt, 0);
  EXPECT_GE(alarm->mRangAt - start, 0.5);
  EXPECT_LT(alarm->mRangAt - start, 0.5 + platform::DesktopBackend::kMaxFrameSeconds);

  // The panel turns red: that very frame is drawn and shows it, and the next is still again.
  platform::Object* board = mApp->GetEngine().FindObject("Prefab_GamePause(Clone)")->Find("Board");
  ASSERT_NE(board, nullptr);
  board->GetComponent<platform::Image>()->SetColor({1, 0, 0, 1});
  ASSERT_TRUE(mApp->StepFrame(true));
  EXPECT_EQ(Renderer().GetPresentedCount(), presented + 1);
  PixelImage window;
  ASSERT_TRUE(Renderer().ReadWindow(window));
  // The panel to the left of its buttons.
  const platform::Color panel = window.At(window.mWidth * 17 / 100, window.mHeight / 2);
  EXPECT_GT(panel.r, 0.6f);
  EXPECT_LT(panel.g, 0.3f);
  ASSERT_TRUE(mApp->StepFrame(true));
  ASSERT_TRUE(mApp->StepFrame(true));
  EXPECT_EQ(Renderer().GetPresentedCount(), presented + 2);  // ReadWindow left the window to redraw
}

// The menu's buttons pulse: each frame draws only around them, and what the window holds after
// many such frames is the whole frame, pixel for pixel.
TEST_F(StillFrameWindowTest, AMovingPartIsDrawnAloneAndTheWindowStillHoldsTheWholeFrame) {
  ErrorLogGuard::Expect("no audio device could be opened");
  // The window starts in a level; the test goes straight to the menu, which no screen does.
  ErrorLogGuard::Expect("game state: no move from play to menu");
  mApp->GetEngine().LoadScene("Menu");
  long painted = 0;
  for (int i = 0; i < 90; ++i) {
    ASSERT_TRUE(mApp->StepFrame(true));
    if (i >= 30) painted = std::max(painted, Renderer().GetLastPaintedPixels());
  }
  EXPECT_GT(painted, 0);
  EXPECT_LT(painted, 540 * 960 / 4);
  PixelImage shown, whole;
  ASSERT_TRUE(Renderer().ReadShownWindow(shown));
  ASSERT_TRUE(Renderer().ReadWindow(whole));
  ASSERT_EQ(shown.mWidth, whole.mWidth);
  ASSERT_EQ(shown.mHeight, whole.mHeight);
  int differing = 0;
  for (size_t i = 0; i < shown.mPixels.size(); ++i) {
    differing += (shown.mPixels[i] | 0xFF000000u) != (whole.mPixels[i] | 0xFF000000u);
  }
  EXPECT_EQ(differing, 0);
}

// Played by a person, a still window sleeps: until the game's next timer, and once nothing is
// due, until an event comes.
TEST_F(StillFrameWindowTest, AStillWindowSleepsUntilItsTimerAndThenUntilAnEvent) {
  ErrorLogGuard::Expect("no audio device could be opened");
  GameLayer::pInstance->mGameUI->PauseGame();
  ASSERT_TRUE(StepUntilStill());
  for (int i = 0; i < 300 && mApp->GetEngine().GetQuietSeconds() == 0; ++i) ASSERT_TRUE(mApp->StepFrame(true));
  ASSERT_GT(mApp->GetEngine().GetQuietSeconds(), 0);
  mApp->SetSleepWhenQuiet(true);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
  SDL_TimerID timer = SDL_AddTimer(
      700,
      [](Uint32, void*) -> Uint32 {
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        SDL_PushEvent(&event);
        return 0;
      },
      nullptr);
  Alarm* alarm = mApp->GetEngine().FindObject("Prefab_GamePause(Clone)")->AddComponent<Alarm>();
  alarm->StartRoutine(alarm->Ring(0.3f));
  const double startTime = Time::GetRealTime();
  const auto start = std::chrono::steady_clock::now();
  const long frames = mApp->GetFrame();
  while (alarm->mRangAt < 0 && mApp->GetFrame() - frames < 100) ASSERT_TRUE(mApp->StepFrame(true));
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  SDL_RemoveTimer(timer);
  SDL_QuitSubSystem(SDL_INIT_TIMER);
  // A few frames: the alarm's rang on time, and the frame that rang it slept on until the event.
  EXPECT_LE(mApp->GetFrame() - frames, 4);
  EXPECT_GE(alarm->mRangAt - startTime, 0.3);
  EXPECT_LT(alarm->mRangAt - startTime, 0.3 + platform::DesktopBackend::kMaxFrameSeconds);
  EXPECT_GE(elapsed, 0.65);
  EXPECT_LT(elapsed, 3.0);
}

// The window draws the phone's screen at its own size, texts rendered at the size shown; a
// screenshot draws it at the phone's. Shrunk to the window's size, the two are the same picture:
// the board full of characters, and the pause screen over its dimmed level.
TEST_F(StillFrameWindowTest, TheWindowShowsThePhonesScreenshotAtItsOwnSize) {
  ErrorLogGuard::Expect("no audio device could be opened");
  // Blocks of 8 x 8 window pixels against the 16 x 16 phone pixels under them: glyphs rendered
  // at another size fall a pixel differently, which the blocks average out; a layer shifted,
  // scaled or missing does not average out.
  constexpr int kBlock = 8;
  auto blockMean = [](const PixelImage& pImage, int pX, int pY, int pSize) {
    double sum = 0;
    for (int y = pY; y < pY + pSize; ++y) {
      for (int x = pX; x < pX + pSize; ++x) {
        platform::Color c = pImage.At(x, y);
        sum += c.r + c.g + c.b;
      }
    }
    return sum / (3.0 * pSize * pSize);
  };
  for (bool paused : {false, true}) {
    if (paused) GameLayer::pInstance->mGameUI->PauseGame();
    ASSERT_TRUE(StepUntilStill());
    PixelImage window, phone;
    ASSERT_TRUE(Renderer().ReadWindow(window));
    ASSERT_TRUE(Renderer().ReadFrame(phone));
    ASSERT_EQ(window.mWidth, 540);
    ASSERT_EQ(window.mHeight, 960);
    ASSERT_EQ(phone.mWidth, 1080);
    ASSERT_EQ(phone.mHeight, 1920);
    double total = 0, worst = 0;
    int blocks = 0;
    for (int y = 0; y + kBlock <= window.mHeight; y += kBlock) {
      for (int x = 0; x + kBlock <= window.mWidth; x += kBlock) {
        double difference =
            std::fabs(blockMean(window, x, y, kBlock) - blockMean(phone, 2 * x, 2 * y, 2 * kBlock));
        total += difference;
        worst = std::max(worst, difference);
        ++blocks;
      }
    }
    EXPECT_LT(total / blocks, 0.006) << (paused ? "paused" : "playing");
    EXPECT_LT(worst, 0.16) << (paused ? "paused" : "playing");
  }
}

}  // namespace
