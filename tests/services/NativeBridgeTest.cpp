/*
 * Checks both directions of the bridge: messages coming in from the native side, and calls going
 * out to the platform. An incoming message has an effect only when it starts with A and a
 * separator, and then stores the rest in the global GameDefine::kUserCountry. Outgoing links pass
 * through a replaceable opener, which a test swaps for a recorder.
 */
#include "services/NativeBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "frame/GameDefine.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "support/TestGame.h"

TEST(NativeBridgeTest, OnlyAnAMessageSetsTheCountryToItsPayload) {
  struct Case {
    const char* mMessage;
    const char* mCountry;
  };
  // The first two characters are dropped and the rest is the country: "A:TW" gives "TW" and "A:"
  // an empty country. A bare "A" has no separator and changes nothing.
  const Case cases[] = {
      {"A:TW", "TW"}, {"A:", ""},       {"A：HK", "HK"},  // a wide separator is one character too
      {"B:x", "China"}, {"C:TW", "China"}, {"A", "China"}, {"", "China"},
  };
  NativeBridge bridge;
  for (const Case& c : cases) {
    // Reset before each message, so a case that should be ignored cannot pass on a value left by
    // the one before.
    GameDefine::kUserCountry = "China";
    bridge.PhoneCallMethod(c.mMessage);
    EXPECT_EQ(GameDefine::kUserCountry, c.mCountry) << c.mMessage;
  }
  // The country is a global that outlives the test, so the last case's value is not left in it.
  GameDefine::kUserCountry = "UK";
}

TEST(NativeBridgeTest, CommandLineMessagesReachTheBridgeAfterStartUpInOrder) {
  std::filesystem::path dir = MakeTempDir("idiom-hunt-native");
  AppOptions options;
  std::string error;
  ASSERT_TRUE(ParseAppOptions({"--headless", "--lang", "ChineseSimplified", "--data-dir", dir.string(),
                               "--native-message", "A:TW", "--native-message", "B:x", "--native-message", "A:HK",
                               "--native-message", ""},
                              options, error))
      << error;
  {
    GameApp app(options);
    ASSERT_TRUE(app.Start());
    // The start-up sets the country from the language; the native side's word comes after it.
    EXPECT_EQ(GameDefine::kUserCountry, GameDefine::kIOS ? "UK" : "China");
    EXPECT_NE(app.GetEngine().FindObject("NativeBridge"), nullptr);
    app.StepFrame(false);
    // One frame delivers all four: TW is set, B:x is ignored, HK replaces TW and the empty message
    // does nothing. Delivery in reverse order would end with TW.
    EXPECT_EQ(GameDefine::kUserCountry, "HK");
    // Overwrites HK so that a second delivery would show.
    GameDefine::kUserCountry = "China";
    app.StepFrame(false);  // delivered once
    EXPECT_EQ(GameDefine::kUserCountry, "China");
  }
  std::filesystem::remove_all(dir);
}

TEST(NativeBridgeTest, RatingOpensTheStorePageWithTheLinkOpenerAndNetworkSettingsDoNothing) {
  TestGame game({.mStoreLink = TestGame::kTestStoreLink});
  std::vector<std::string> opened;
  platform::Application::SetLinkOpener([&](const std::string& pUrl) {
    opened.push_back(pUrl);
    return true;
  });
  // The number of log lines serves as proof that the call leaves no trace at all.
  size_t lines = game.mLog.Lines().size();
  NativeBridge::OpenPhoneNetSetting();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(game.mLog.Lines().size(), lines);

  NativeBridge::PlayersComment();
  if (GameDefine::kIOS) {
    EXPECT_TRUE(opened.empty());
  } else {
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], TestGame::kTestStoreLink);
  }
  NativeBridge::OpenUrl("https://example.org/idiom-hunt");
  // Calling back() on an empty vector is undefined, so the test stops here if nothing was opened.
  // The last entry is read because the rating may already have added one.
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back(), "https://example.org/idiom-hunt");
}

TEST(NativeBridgeTest, TheNativeMessageOptionWantsAValue) {
  AppOptions options;
  std::string error;
  EXPECT_FALSE(ParseAppOptions({"--native-message"}, options, error));
  EXPECT_NE(error.find("--native-message"), std::string::npos);
  EXPECT_NE(AppHelpText().find("--native-message"), std::string::npos);
}
