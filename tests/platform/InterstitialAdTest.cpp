/*
 * Takes a full-screen advert through loading, showing and closing and checks the events it raises.
 * Time passes only through the steps of TestGame, and calls made in the wrong state are mixed in
 * to show whether they raise a failure or are ignored. In the first test all events go into one
 * list, so their order is checked along with their number.
 */
#include "platform/InterstitialAd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MobileAds.h"
#include "platform/Object.h"
#include "support/TestGame.h"

using namespace platform;

namespace {
// Records every event of one advert, in the order raised.
class InterstitialAdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts from the current settings, so the fields not set here keep their values.
    HouseAdSettings settings = MobileAds::GetHouseAdSettings();
    settings.mCreative = [] { return std::string("GameRes/Sprite/AD_House_CN"); };
    // With half a second, 0.4 s of steps is too early and 0.4 + 0.2 = 0.6 s is enough.
    settings.mLoadSeconds = 0.5f;
    MobileAds::SetHouseAdSettings(settings);
    mAd.Loaded().Add([this] { mEvents.push_back("loaded"); });
    mAd.FailedToLoad().Add([this](const AdError& e) { mEvents.push_back("failed to load " + std::to_string(e.GetCode())); });
    mAd.Opening().Add([this] { mEvents.push_back("opening"); });
    mAd.ImpressionRecorded().Add([this] { mEvents.push_back("impression"); });
    mAd.Paid().Add([this](const AdValue& v) { mEvents.push_back("paid " + v.mCurrencyCode); });
    mAd.FailedToShow().Add([this](const AdError&) { mEvents.push_back("failed to show"); });
    mAd.Closed().Add([this] { mEvents.push_back("closed"); });
  }

  TestGame mGame;  // its start resets the advertising service, so the settings come after it
  InterstitialAd mAd{"unit"};
  std::vector<std::string> mEvents;
};
}  // namespace

TEST_F(InterstitialAdTest, ShowsOnceLoadedAndRaisesItsEventsInOrder) {
  mAd.Show();  // nothing loaded yet
  mAd.LoadAd(AdRequest{});
  mAd.LoadAd(AdRequest{});  // one load at a time
  mGame.StepSeconds(0.4f);
  EXPECT_FALSE(mAd.IsLoaded());
  mGame.StepSeconds(0.2f);
  EXPECT_TRUE(mAd.IsLoaded());
  mAd.Show();
  EXPECT_TRUE(mAd.IsShowing());
  // Raises the second "failed to show" of the list; the advert on the screen stays and can still
  // be closed.
  mAd.Show();  // already on the screen
  mAd.LoadAd(AdRequest{});  // not while it shows
  mGame.StepSeconds(1.0f);
  Object* close = mGame.Find("HouseAd/Creative/CloseButton");
  ASSERT_NE(close, nullptr);
  platform::Vector3 at = close->GetWorldPosition();
  mGame.Tap(at.x, at.y);
  mGame.Tap(at.x, at.y);  // the advert has gone: a second press finds nothing
  mGame.Step();
  EXPECT_EQ(mGame.Find("HouseAd"), nullptr);
  EXPECT_EQ(mEvents, (std::vector<std::string>{"failed to show", "loaded", "opening", "impression", "paid USD",
                                               "failed to show", "closed"}));
}

// Destroy is tried in both states: with a load under way, and with the advert on the screen, where
// it removes the advert without raising Closed.
TEST_F(InterstitialAdTest, ADestroyedAdvertRaisesNothingMoreAndLeavesTheScreen) {
  mAd.LoadAd(AdRequest{});
  mAd.Destroy();
  mGame.StepSeconds(1.0f);
  mAd.Show();
  EXPECT_TRUE(mEvents.empty());

  InterstitialAd shown("unit");
  bool closed = false;
  shown.Closed().Add([&closed] { closed = true; });
  shown.LoadAd(AdRequest{});
  mGame.StepSeconds(0.6f);
  shown.Show();
  ASSERT_NE(mGame.Find("HouseAd"), nullptr);
  shown.Destroy();
  mGame.Step();
  EXPECT_EQ(mGame.Find("HouseAd"), nullptr);
  EXPECT_FALSE(closed);
}
