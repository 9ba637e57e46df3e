#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "board/BoardProbe.h"
#include "board/Block.h"
#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/Backend.h"
#include "platform/Object.h"
#include "play/GameUI.h"
#include "play/SelectColor.h"
#include "play/SelectedArea.h"
#include "play/TargetManager.h"
#include "support/TestGame.h"
#include "support/WindowSearch.h"

using platform::Vector3;

// A level played with the mouse in a real window: the desktop backend turns the window's
// mouse events into the game's mouse, and with no finger down the selection follows it.
// Runs where a display exists (Xvfb in CI) and xdotool can drive the pointer.
TEST(SelectionWindowTest, TheMouseInTheWindowFindsAnIdiomAndBreaksAHeart) {
  ErrorLogGuard::Expect("no audio device could be opened");
  if (!HasDisplay()) GTEST_SKIP() << kNoDisplay;
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
  const std::filesystem::path data = MakeTempDir("idiom-hunt-window");
  AppOptions options;
  options.mScreenWidth = 1080;
  options.mScreenHeight = 1920;
  options.mWindowScale = 0.5f;  // a 540 x 960 window
  options.mSeed = 5;
  options.mPlayDifficulty = 1;
  options.mPlayLevel = 3;
  options.mDataDir = data.string();
  options.mNetwork = "online";
  auto app = std::make_unique<GameApp>(options);
  if (!app->Start()) {
    std::filesystem::remove_all(data);
    FAIL() << "no window could be opened on the display " << std::getenv("DISPLAY");
  }
  for (int i = 0; i < 30; ++i) app->StepFrame(true);  // let the window appear
  ASSERT_TRUE(GameDefine::kIsPlayOnPhone);

  Manager* board = GameLayer::pInstance->mManager;
  TargetManager* targets = board->mTargetManager;
  const auto cells = boardprobe::FindPlacements(*board, targets->mTargetWordList.front()).front().mCells;
  // A canvas point as a point of the window: half the phone's pixels, from the top.
  auto window = [](const Block* pCell) {
    Vector3 p = TestGame::CanvasToScreen(pCell->GetObject()->GetLocalPosition());
    return std::to_string(static_cast<int>(p.x * 0.5f)) + " " + std::to_string(static_cast<int>((1920 - p.y) * 0.5f));
  };
  auto drag = [&](const std::vector<Block*>& pCells) {
    std::ostringstream steps;
    steps << "mousemove --window \"$w\" " << window(pCells.front()) << " sleep 0.2 mousedown 1 sleep 0.2";
    for (const Block* cell : pCells) steps << " mousemove --window \"$w\" " << window(cell) << " sleep 0.15";
    steps << " mouseup 1";
    return steps.str();
  };
  std::vector<Block*> backwards(cells.rbegin(), cells.rend());
  const std::string command = "(" + FindWindowOfPid(getpid()) + " &&" +
                              " xdotool windowraise \"$w\" && xdotool " + drag(cells) + " sleep 0.5 " +
                              drag(backwards) + ") >/dev/null 2>&1 &";
  ASSERT_EQ(std::system(command.c_str()), 0);
  SelectColor* firstCapsule = board->mSelectedArea->mSelectColor;
  bool sawSelection = false;
  for (int frame = 0; frame < 600 && GameLayer::pInstance->mGameUI->mLifeNum == 10; ++frame) {
    app->StepFrame(true);
    sawSelection = sawSelection || board->mSelectedArea->mSelectedList.size() == 4;
  }
  EXPECT_TRUE(sawSelection);
  EXPECT_EQ(targets->mFoundWordList, std::vector<std::u16string>{targets->mTargetWordList.front()});
  EXPECT_TRUE(firstCapsule->GetObject()->IsActiveSelf()) << "the found idiom keeps its capsule";
  EXPECT_EQ(GameLayer::pInstance->mGameUI->mLifeNum, 9) << "the idiom read backwards is wrong";
  app.reset();
  std::filesystem::remove_all(data);
}
