/*
 * Drives the interstitial advert from idle through loading and loaded to shown, and checks each
 * stage three ways: the manager's state, the HouseAd objects in the scene and the captured log.
 * All tests but the command-line one run a TestGame; that one runs a GameApp from parsed options.
 * Time passes only as frames are stepped, so a load has to be waited for before its result can be
 * checked. The manager is a singleton whose request count starts again with each new game, and
 * that count decides whether a request may show anything.
 */
#include "services/AdmobManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/MobileAds.h"
#include "platform/Object.h"
#include "platform/Screen.h"
#include "platform/sdl/PixelImage.h"
#include "support/TestGame.h"

using platform::LogLevel;
using platform::MobileAds;

namespace {
// A game with the house advert switched on, as the adverts of this file need.
TestGame::Config Scene(const std::string& pScene = "Menu") {
  TestGame::Config config;
  config.mScene = pScene;
  // Without this the config keeps its default of no advert network, where the service never starts
  // and a load stays idle.
  config.mAdverts = "house";
  return config;
}

// Index of the first information line containing pText, or -1.
int LineOf(const TestGame& pGame, const std::string& pText) {
  // Gives the position of the first match only, so comparing two results compares when each line
  // first appeared. The -1 for a missing line is lower than any real index and would pass a
  // less-than check, so callers test one end of the chain against 0.
  const auto& lines = pGame.mLog.Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].mLevel == LogLevel::kInfo && lines[i].mText.find(pText) != std::string::npos) return static_cast<int>(i);
  }
  return -1;
}

// Lines of any log that contain pText.
int Mentions(const TestGame& pGame, const std::string& pText) {
  // Adds one for each matching line, however often the text occurs within it.
  int n = 0;
  for (const auto& line : pGame.mLog.Lines()) n += line.mText.find(pText) != std::string::npos;
  return n;
}

// Reads the delay at the time of the call, so it follows settings a test has replaced. The extra
// 0.1 s carries the clock past the delay, since time moves in whole frames.
void WaitForLoad(TestGame& pGame) { pGame.StepSeconds(MobileAds::GetHouseAdSettings().mLoadSeconds + 0.1f); }

void CloseAdvert(TestGame& pGame) {
  // A failed ASSERT leaves only this helper, not the test that called it. The null check keeps
  // TapObject from being given a missing button.
  platform::Object* close = pGame.Find("HouseAd/Creative/CloseButton");
  ASSERT_NE(close, nullptr);
  pGame.TapObject(close);
  pGame.Step();
}
}  // namespace

TEST(AdmobManagerTest, InitialisationIsLoggedAtTheMainThreadsNextUpdate) {
  TestGame game(Scene());  // the menu creates the manager while the scene loads
  ASSERT_TRUE(game.Started());
  EXPECT_TRUE(MobileAds::IsInitialized());
  // The service already reports itself initialised, yet the line is absent: completion is logged
  // from the next update and not from inside the initialising call.
  EXPECT_EQ(game.mLog.Count("Admob初始化完毕!"), 0);
  game.Step();
  EXPECT_TRUE(game.mLog.Contains("Admob初始化完毕!", LogLevel::kInfo));
  // Ten further frames would expose a notice that is repeated on each update.
  game.Step(10);
  EXPECT_EQ(game.mLog.Count("Admob初始化完毕!"), 1);
}

// A build without an advert network (the default) never starts the service, loads nothing and
// shows nothing at the first result screen, where an advert would come.
TEST(AdmobManagerTest, WithoutAnAdvertNetworkNoAdvertLoadsOrShows) {
  TestGame game({.mScene = "GameLayer"});
  ASSERT_FALSE(AdmobManager::HasAdNetwork());
  EXPECT_FALSE(MobileAds::IsInitialized());
  game.ShowResult(true);
  game.StepSeconds(2.0f);
  EXPECT_EQ(game.Find("HouseAd"), nullptr);
  EXPECT_EQ(AdmobManager::GetInstance().GetInstlAdState(), InstlAdState::kIdle);
  EXPECT_EQ(Mentions(game, "插屏广告加载中"), 0);
  EXPECT_EQ(game.mLog.Count("GameDefine.kIsShowAd为false 无法展示广告"), 2);  // the load and the show
  EXPECT_FALSE(MobileAds::IsInitialized());
}

TEST(AdmobManagerTest, TheFirstThirdAndFifthRequestsShowAndTheOthersOnlyCount) {
  TestGame game(Scene());
  AdmobManager& ads = AdmobManager::GetInstance();
  for (int request = 1; request <= 6; ++request) {
    SCOPED_TRACE(request);
    ads.LoadInstlAd();  // does nothing while an advert waits from an even request
    WaitForLoad(game);
    // Holds on both paths: a fresh load has just finished, or the advert left over from the even
    // request before is still waiting.
    ASSERT_EQ(ads.GetInstlAdState(), InstlAdState::kLoaded);
    int shownBefore = game.mLog.Count("展示插屏广告");
    ads.ShowInstlAd();
    EXPECT_EQ(ads.GetShowAdNum(), request);
    bool odd = request % 2 == 1;
    EXPECT_EQ(game.mLog.Count("展示插屏广告"), shownBefore + (odd ? 1 : 0));
    EXPECT_EQ(game.mLog.Contains("显示插屏广告还没到次数: " + std::to_string(request), LogLevel::kInfo), !odd);
    EXPECT_EQ(game.Find("HouseAd") != nullptr, odd);
    // A shown advert is used up, so the state is idle at once, even while the picture is still on
    // screen. An even request leaves the loaded advert in place for the next odd one.
    EXPECT_EQ(ads.GetInstlAdState(), odd ? InstlAdState::kIdle : InstlAdState::kLoaded);
    // Closing it here matters for the next round, whose even request expects to find no HouseAd.
    if (odd) CloseAdvert(game);
  }
  // Request 1 loads and shows, 2 loads and keeps its advert, 3 shows that one, 4 loads, 5 shows it
  // and 6 loads. Loads therefore start in rounds 1, 2, 4 and 6.
  EXPECT_EQ(Mentions(game, "插屏广告加载中, ID: "), 4);
}

TEST(AdmobManagerTest, AShowWhileLoadingShowsNothingAndTheAdvertWaitsForTheNextPermittedRequest) {
  TestGame game(Scene("GameLayer"));
  AdmobManager& ads = AdmobManager::GetInstance();
  // Nothing here asked for a load: entering the game scene started it.
  ASSERT_EQ(ads.GetInstlAdState(), InstlAdState::kLoading);
  EXPECT_TRUE(game.mLog.Contains("插屏广告加载中, ID: " + ads.GetInstlID(), LogLevel::kInfo));
  EXPECT_NE(ads.GetInstlID(), "null");

  ads.ShowInstlAd();  // the first request finds it still loading
  EXPECT_EQ(game.mLog.Count("展示插屏广告"), 0);
  EXPECT_EQ(game.Find("HouseAd"), nullptr);

  WaitForLoad(game);
  EXPECT_EQ(ads.GetInstlAdState(), InstlAdState::kLoaded);
  EXPECT_TRUE(game.mLog.Contains("插屏广告加载成功.", LogLevel::kInfo));
  ads.ShowInstlAd();  // the second never shows
  // The number is 2 because the request made during loading was counted although it showed
  // nothing. That makes the next request the third, which is permitted.
  EXPECT_TRUE(game.mLog.Contains("显示插屏广告还没到次数: 2", LogLevel::kInfo));
  EXPECT_EQ(game.Find("HouseAd"), nullptr);

  ads.ShowInstlAd();
  ASSERT_NE(game.Find("HouseAd"), nullptr);
  EXPECT_TRUE(game.mLog.Contains("Show InstlAd: " + ads.GetInstlID(), LogLevel::kInfo));
  // No frame is stepped between the show and these look-ups, so the advert's events must have been
  // logged within ShowInstlAd itself, ahead of the manager's own lines.
  int opening = LineOf(game, "Interstitial ad opening.");
  int impression = LineOf(game, "Interstitial ad recorded an impression.");
  // The text stops after the 0, leaving the rest of the value open.
  int paid = LineOf(game, "Interstitial ad received a paid event. (currency: USD, value: 0");
  int shown = LineOf(game, "Show InstlAd: ");
  // Rules out the -1 of a missing line; the strict comparisons that follow then prove that the
  // later lines exist too.
  EXPECT_GE(opening, 0);
  EXPECT_LT(opening, impression);
  EXPECT_LT(impression, paid);
  EXPECT_LT(paid, shown);
  EXPECT_LT(shown, LineOf(game, "展示插屏广告"));
  EXPECT_EQ(LineOf(game, "Interstitial ad closed."), -1);

  // The advert takes presses meant for what lies beneath until it is closed.
  game.Step(30);
  EXPECT_NE(game.Find("HouseAd"), nullptr);
  CloseAdvert(game);
  EXPECT_GT(LineOf(game, "Interstitial ad closed."), paid);
  EXPECT_EQ(game.Find("HouseAd"), nullptr);
}

TEST(AdmobManagerTest, AFailedLoadReturnsToIdleWithItsCodeAndTheNextGameSceneTriesAgain) {
  struct Case {
    const char* mName;
    // The code the load is told to fail with. With nullopt the load is left to fail by itself for
    // want of a picture, which is logged as code 3.
    std::optional<int> mFailCode;
    const char* mCreative;
    const char* mLogged;
  };
  const Case cases[] = {
      {"set to fail", 2, "GameRes/Sprite/AD_House_CN", "插屏广告加载失败: 2"},
      {"no picture to show", std::nullopt, "GameRes/Sprite/NoSuchAdvert", "插屏广告加载失败: 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mName);
    // Starts in the menu, which loads no advert, so the settings can be replaced before the game
    // scene begins the first load.
    TestGame game(Scene());
    platform::HouseAdSettings settings = MobileAds::GetHouseAdSettings();
    settings.mFailCode = c.mFailCode;
    std::string creative = c.mCreative;
    // The callback holds its own copy of the path because the settings may outlive this round's
    // local string.
    settings.mCreative = [creative] { return creative; };
    MobileAds::SetHouseAdSettings(settings);

    game.GetEngine().LoadScene("GameLayer");
    game.Step();
    AdmobManager& ads = AdmobManager::GetInstance();
    EXPECT_EQ(ads.GetInstlAdState(), InstlAdState::kLoading);
    WaitForLoad(game);
    // Going back to idle is what allows a retry: a manager left in loading would start nothing at
    // the next game scene.
    EXPECT_EQ(ads.GetInstlAdState(), InstlAdState::kIdle);
    EXPECT_TRUE(game.mLog.Contains(c.mLogged, LogLevel::kInfo));
    // This is the game's first request, which the count would permit, so the lack of an advert
    // comes from the failed load alone.
    ads.ShowInstlAd();
    EXPECT_EQ(game.Find("HouseAd"), nullptr);

    game.GetEngine().LoadScene("GameLayer");
    game.Step();
    EXPECT_EQ(Mentions(game, "插屏广告加载中, ID: "), 2);
    EXPECT_EQ(ads.GetInstlAdState(), InstlAdState::kLoading);
  }
}

TEST(AdmobManagerTest, AnotherGameSceneStartsNoSecondLoadWhileOneIsLoadingOrWaiting) {
  TestGame game(Scene("GameLayer"));
  AdmobManager& ads = AdmobManager::GetInstance();
  EXPECT_EQ(Mentions(game, "插屏广告加载中, ID: "), 1);
  game.GetEngine().LoadScene("GameLayer");  // while loading
  game.Step();
  // The count stays at 1 because a new scene starts a load only from the idle state.
  EXPECT_EQ(Mentions(game, "插屏广告加载中, ID: "), 1);
  WaitForLoad(game);
  EXPECT_EQ(game.mLog.Count("插屏广告加载成功."), 1);
  game.GetEngine().LoadScene("GameLayer");  // while it waits to be shown
  game.Step();
  EXPECT_EQ(Mentions(game, "插屏广告加载中, ID: "), 1);
  EXPECT_EQ(ads.GetInstlAdState(), InstlAdState::kLoaded);

  // Once shown, the next game scene loads the next one.
  ads.ShowInstlAd();
  CloseAdvert(game);
  game.GetEngine().LoadScene("GameLayer");
  game.Step();
  EXPECT_EQ(Mentions(game, "插屏广告加载中, ID: "), 2);
}

TEST(AdmobManagerTest, TheHouseAdvertAndItsCloseButtonStayOnScreenOnEveryShape) {
  const std::pair<int, int> screens[] = {{1080, 1920}, {1080, 2400}, {720, 1560}, {1536, 2048}, {1080, 1512}};
  for (auto [width, height] : screens) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    TestGame::Config config = Scene();
    config.mWidth = width;
    config.mHeight = height;
    // Each shape needs its own game: the show below is then a first request, which is permitted.
    // One game kept for all shapes would show nothing at the second.
    TestGame game(config);
    AdmobManager& ads = AdmobManager::GetInstance();
    ads.LoadInstlAd();
    WaitForLoad(game);
    ads.ShowInstlAd();
    game.StepSeconds(0.5f);  // past the pop-in
    platform::Object* creative = game.Find("HouseAd/Creative");
    platform::Object* close = game.Find("HouseAd/Creative/CloseButton");
    ASSERT_NE(close, nullptr);
    float halfW = platform::Screen::CanvasWidth() / 2;
    for (platform::Object* o : {creative, close}) {
      platform::Vector3 at = o->GetWorldPosition();
      platform::Vector3 scale = o->GetWorldScale();
      // Half extents on screen: the size is multiplied by the world scale, so a parent's scaling
      // counts too. The position is taken as the middle of the object.
      float w = o->GetSize().x * scale.x / 2, h = o->GetSize().y * scale.y / 2;
      EXPECT_GE(at.x - w, -halfW - 0.01f);
      EXPECT_LE(at.x + w, halfW + 0.01f);
      // The canvas is taken as 600 units high on every shape, from -300 to 300 around its middle,
      // while its width is read from the screen. The 0.01 allows for rounding.
      EXPECT_GE(at.y - h, -300.01f);
      EXPECT_LE(at.y + h, 300.01f);
    }
    CloseAdvert(game);
    EXPECT_TRUE(game.mLog.Contains("Interstitial ad closed.", LogLevel::kInfo));
  }
}

TEST(AdmobManagerTest, TheCommandLineSetsTheHouseAdvertsDelayAndFailure) {
  struct Case {
    std::vector<std::string> mArgs;
    bool mGood;
  };
  // Zero is a valid delay. Negative numbers, text that is no number, unknown advert names and an
  // option with nothing after it are refused.
  const Case cases[] = {
      {{"--ad-delay", "0.25", "--ad-fail", "2"}, true}, {{"--ad-delay", "0"}, true},
      {{"--ad-delay", "-1"}, false},  {{"--ad-delay", "soon"}, false}, {{"--ad-fail", "x"}, false},
      {{"--ad-fail", "-3"}, false},   {{"--ad-fail"}, false}, {{"--adverts", "house"}, true},
      {{"--adverts", "none"}, true},  {{"--adverts", "admob"}, false}, {{"--adverts"}, false},
  };
  for (const Case& c : cases) {
    // Fresh options for each case, so a value parsed earlier cannot influence the next result.
    AppOptions options;
    std::string error;
    EXPECT_EQ(ParseAppOptions(c.mArgs, options, error), c.mGood) << c.mArgs[0] << " " << error;
  }

  std::filesystem::path dir = MakeTempDir("idiom-hunt-ads");
  AppOptions options;
  std::string error;
  ASSERT_TRUE(ParseAppOptions({"--headless", "--network", "online", "--data-dir", dir.string(), "--adverts", "house",
                               "--ad-delay", "0.25", "--ad-fail", "2"},
                              options, error));
  {
    // The capture starts before the app so that it also sees the lines of the start-up, and the
    // block ends the app before its data directory is deleted.
    platform::Log::Capture log;
    GameApp app(options);
    ASSERT_TRUE(app.Start("GameLayer"));
    // At 60 frames a second, 14 frames are about 0.233 s, just short of the 0.25 s delay; the four
    // frames after them bring it to 0.3 s, past it.
    for (int i = 0; i < 14; ++i) app.StepFrame(false);
    EXPECT_FALSE(log.Contains("插屏广告加载失败: 2"));
    for (int i = 0; i < 4; ++i) app.StepFrame(false);
    EXPECT_TRUE(log.Contains("插屏广告加载失败: 2", LogLevel::kInfo));
    EXPECT_EQ(AdmobManager::GetInstance().GetInstlAdState(), InstlAdState::kIdle);
  }
  std::filesystem::remove_all(dir);
}

TEST(AdmobManagerTest, ScreenshotsOfTheHouseAdvertOverTheGameInEachScript) {
  for (const char* language : {"ChineseSimplified", "ChineseTraditional", "English"}) {
    SCOPED_TRACE(language);
    TestGame::Config config = Scene("GameLayer");
    config.mLanguage = language;
    TestGame game(config);
    WaitForLoad(game);
    AdmobManager::GetInstance().ShowInstlAd();
    game.StepSeconds(0.5f);
    std::string file = ShotPath("house_advert_1080x1920_" + std::string(language) + ".png").string();
    ASSERT_TRUE(game.Screenshot(file));
    platform::PixelImage shot;
    ASSERT_TRUE(platform::PixelImage::Load(file, shot));
    // Dark backdrop above the picture; the picture's red play button near its foot.
    platform::Color top = shot.At(shot.mWidth / 2, 6);
    EXPECT_LT(top.r + top.g + top.b, 0.9f);
    platform::Object* creative = game.Find("HouseAd/Creative");
    ASSERT_NE(creative, nullptr);
    // The centre lies 462/520 = 0.888 of the way down the picture, so 0.388 of its height below
    // the middle. The result is negative because canvas y grows upwards.
    float buttonY = creative->GetSize().y * (0.5f - 462.0f / 520.0f);  // the play button's centre
    // Turns a height measured from the canvas middle into an image row counted from the top. With
    // a picture 200 units high and 3.2 pixels per unit, buttonY is -77.7 and the row is (300 +
    // 77.7) * 3.2 = 1208. This relies on the picture being centred.
    int y = static_cast<int>((300.0f - buttonY) * platform::Screen::PixelsPerUnit());
    platform::Color button = shot.At(shot.mWidth / 2, y);
    EXPECT_GT(button.r, 0.75f);
    EXPECT_LT(button.g, 0.55f);
  }
}
