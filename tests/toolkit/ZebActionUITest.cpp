#include "toolkit/ZebActionUI.h"

#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "support/TestGame.h"

namespace {
// A button of its own on the menu's canvas, springy through ZebActionUI.
struct SpringyButton {
  explicit SpringyButton(TestGame& pGame, bool pIdle, bool pRightNow) : mGame(pGame) {
    mObject = pGame.GetEngine().CreateObject("Springy", pGame.Find("Canvas"));
    mObject->SetLocalPosition({0, -260, 0});
    mObject->SetSize({60, 30});
    mObject->SetLocalScale({2, 2, 1});
    mObject->AddComponent<platform::Button>();
    mAction = mObject->AddComponent<ZebActionUI>();
    mAction->mIsIdle = pIdle;
    mAction->InitButton([this](int pID) { mCalls.push_back({pID, platform::Time::GetFrameCount()}); }, 7, pRightNow);
    pGame.Step();  // starts: takes its own scale
  }
  void Press() { mGame.TapObject(mObject); }
  TestGame& mGame;
  platform::Object* mObject = nullptr;
  ZebActionUI* mAction = nullptr;
  std::vector<std::pair<int, std::uint64_t>> mCalls;
};
}  // namespace

TEST(ZebActionUITest, BreathesUntilPressedThenSquashesBackToItsOwnScale) {
  TestGame game;
  game.Step(2);
  SpringyButton button(game, true, true);
  game.StepSeconds(0.6f);  // the first breath has widened it
  EXPECT_GT(button.mObject->GetLocalScale().x, 2.05f);
  button.Press();
  ASSERT_EQ(button.mCalls.size(), 1u);
  EXPECT_EQ(button.mCalls[0].first, 7);
  game.StepSeconds(0.6f);
  EXPECT_EQ(button.mObject->GetLocalScale(), (platform::Vector3{2, 2, 1}));
  game.StepSeconds(2.0f);  // no more breathing after a press
  EXPECT_EQ(button.mObject->GetLocalScale(), (platform::Vector3{2, 2, 1}));
}

TEST(ZebActionUITest, ALateCallbackComesOnceAfterTheSquashAndAnimatesWhilePaused) {
  TestGame game;
  game.Step(2);
  SpringyButton button(game, false, false);
  platform::Time::SetTimeScale(0.0f);  // as while a level is paused
  button.Press();
  EXPECT_TRUE(button.mCalls.empty());
  game.Step(5);
  EXPECT_NE(button.mObject->GetLocalScale(), (platform::Vector3{2, 2, 1}));  // animating in real time
  button.Press();  // a second press restarts the squash: still one call in the end
  game.StepSeconds(0.7f);
  ASSERT_EQ(button.mCalls.size(), 1u);
  EXPECT_EQ(button.mObject->GetLocalScale(), (platform::Vector3{2, 2, 1}));
}

TEST(ZebActionUITest, AnObjectWithoutAButtonIsReported) {
  ErrorLogGuard::Expect("它没有Button!");
  TestGame game;
  platform::Object* plain = game.GetEngine().CreateObject("Plain", game.Find("Canvas"));
  plain->AddComponent<ZebActionUI>()->InitButton([](int) {}, 1, true);
  EXPECT_TRUE(game.mLog.Contains("它没有Button!", platform::LogLevel::kError));
}
