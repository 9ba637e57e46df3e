/*
 * Checks the static settings of GameDefine and the rating prompt that depends on its stored
 * numbers. The first three tests are tables: a case sets a platform value or passes a text, makes
 * the call, and compares the returned value, the static fields or the log. The last test runs
 * whole games over one data directory, so that numbers stored by one game are read by the next.
 * Static values outlive a case, so each case first sets what it depends on.
 */
#include "frame/GameDefine.h"

#include <gtest/gtest.h>

#include <climits>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "support/TestGame.h"

TEST(GameDefineTest, ScreenClassesFollowTheRatioWithExactRatiosFallingLow) {
  struct Case {
    int mWidth, mHeight;
    PhoneType mExpected;
  };
  // Height over width decides: 1512/1080 = 1.4, 1674/1080 = 1.55 and 1944/1080 = 1.8 sit on the
  // limits and take the lower class, while 1280/800 = 1.6 is already kIPhone. A landscape
  // 1920x1080 gives 0.5625 and lands in kIPad.
  const Case cases[] = {
      {1536, 2048, PhoneType::kIPad},      {1080, 1512, PhoneType::kIPad},    {1080, 1674, PhoneType::kIPad_1443},
      {800, 1280, PhoneType::kIPhone},     {1080, 1920, PhoneType::kIPhone},  {1080, 1944, PhoneType::kIPhone},
      {1080, 2160, PhoneType::kIPhoneX},   {1920, 1080, PhoneType::kIPad},
  };
  for (const Case& c : cases) {
    platform::Screen::SetSize(c.mWidth, c.mHeight);
    GameDefine::InitPhoneType();
    EXPECT_EQ(GameDefine::kPhoneType, c.mExpected) << c.mWidth << "x" << c.mHeight;
  }
}

TEST(GameDefineTest, GetIntByStringParsesSignedNumbersAndRejectsTheRest) {
  ErrorLogGuard::Expect("这个数字不是正常的数字: ");
  struct Case {
    const char* mText;
    int mExpected;
    bool mLogged;
  };
  // 2147483648 is one past the largest int, so it reads as 0 with an error; the empty text also
  // reads as 0, but silently. The lowest int is written as a subtraction because 2147483648 on its
  // own does not fit an int literal.
  const Case cases[] = {
      {"", 0, false},         {"-5", -5, false},       {"+12", 12, false},       {"12a", 0, true},
      {"2147483647", 2147483647, false}, {"-2147483648", -2147483647 - 1, false}, {"2147483648", 0, true},
      {"1-2", 0, true},       {"-", 0, true},          {"+-3", 0, true},        {"七", 0, true},
  };
  for (const Case& c : cases) {
    platform::Log::Capture log;
    EXPECT_EQ(GameDefine::GetIntByString(c.mText), c.mExpected) << c.mText;
    EXPECT_EQ(log.Contains(std::string("这个数字不是正常的数字: ") + c.mText, platform::LogLevel::kError), c.mLogged)
        << c.mText;
  }
}

TEST(GameDefineTest, SystemLanguageSetsTheLanguageAndTheRegionLabel) {
  struct Case {
    const char* mName;
    GameLauguage mLanguage;
    const char* mCountry;
    const char* mPicture;
  };
  // Names are matched with their case: "chinese" is not a known name and falls back to English, as
  // "French" does, yet the region label keeps the name as given. The two Chinese scripts have
  // their own picture suffixes; the other languages share _EN.
  const Case cases[] = {
      {"Chinese", GameLauguage::kChineseSimplified, "China", "M_Word01_CN"},
      {"ChineseSimplified", GameLauguage::kChineseSimplified, "China", "M_Word01_CN"},
      {"ChineseTraditional", GameLauguage::kChineseTraditional, "Chinese", "M_Word01_CTW"},
      {"English", GameLauguage::kEnglish, "English", "M_Word01_EN"},
      {"Japanese", GameLauguage::kJapan, "Japanese", "M_Word01_EN"},
      {"Korean", GameLauguage::kKorea, "Korean", "M_Word01_EN"},
      {"Russian", GameLauguage::kRussia, "Russian", "M_Word01_EN"},
      {"Vietnamese", GameLauguage::kVietnam, "Vietnamese", "M_Word01_EN"},
      {"French", GameLauguage::kEnglish, "French", "M_Word01_EN"},
      {"chinese", GameLauguage::kEnglish, "chinese", "M_Word01_EN"},
      {"", GameLauguage::kEnglish, "", "M_Word01_EN"},
  };
  for (const Case& c : cases) {
    platform::Application::SetSystemLanguage(c.mName);
    platform::Log::Capture log;
    GameDefine::SetLauguage();
    EXPECT_EQ(GameDefine::kLauguage, c.mLanguage) << c.mName;
    // The build with the leaderboard service keeps the start value until the native side says.
    EXPECT_EQ(GameDefine::kUserCountry, GameDefine::kIOS ? "UK" : c.mCountry) << c.mName;
    EXPECT_EQ(GameDefine::GetPicNameByName("M_Word01"), c.mPicture) << c.mName;
    EXPECT_TRUE(log.Contains(std::string("当前手机语言: ") + c.mName, platform::LogLevel::kDebug)) << c.mName;
  }
  // The language, the region label and the system language outlive this test, so they are reset
  // for the ones that follow.
  GameDefine::ResetForTests();
  platform::Application::Reset();
}

// The rating prompt as the menu opens it 0.5 s after it starts, by the number of menu visits.
TEST(GameDefineTest, TheRatingPromptShowsFromTheFifthMenuVisitUntilThePlayerAgrees) {
  std::filesystem::path data = MakeTempDir("rating-prompt");
  // Runs two games on the same directory. The first only stores the two numbers and ends with its
  // block, before the second one starts; the second counts its own menu visit on top and is
  // returned 0.6 s in, just after the prompt is due.
  auto visit = [&](int pEarlierVisits, int pPlayersComment, bool pInAStore = true) {
    {
      TestGame::Config config;
      config.mDataDir = data;
      TestGame seed(config);
      GameDefine::SetEncryNum("EnterGameNumKey", pEarlierVisits);
      GameDefine::SetEncryNum("PlayersComment", pPlayersComment);
    }
    TestGame::Config config;
    config.mDataDir = data;
    if (pInAStore) config.mStoreLink = TestGame::kTestStoreLink;
    auto game = std::make_unique<TestGame>(config);
    game->StepSeconds(0.4f);
    EXPECT_EQ(game->Find("ZebDlg(Clone)"), nullptr);  // never before 0.5 s
    game->StepSeconds(0.2f);
    return game;
  };
  struct Case {
    int mEarlierVisits;
    int mPlayersComment;
    bool mShown;
    bool mInAStore = true;  // a game in no store never asks for a rating
  };
  // Four earlier visits make this the fifth, the first to ask; three do not. A stored 888 silences
  // the prompt at 4 and at 500 visits alike, while a stored 1 does not.
  const Case cases[] = {{0, 0, false}, {3, 0, false}, {4, 0, true},       {9, 0, true},          {4, 888, false},
                        {500, 888, false}, {4, 1, true}, {INT_MAX, 0, true}, {4, 0, false, false}, {9, 1, false, false}};
  for (const Case& c : cases) {
    auto game = visit(c.mEarlierVisits, c.mPlayersComment, c.mInAStore);
    // The counter stops at the largest integer rather than wrapping round.
    EXPECT_EQ(GameDefine::GetEnterGameNum(), c.mEarlierVisits == INT_MAX ? INT_MAX : c.mEarlierVisits + 1);
    EXPECT_EQ(game->Find("ZebDlg(Clone)") != nullptr, c.mShown) << c.mEarlierVisits << " " << c.mPlayersComment;
    EXPECT_EQ(GameDefine::kIsShowDlg, c.mShown);
    // Asking directly gives the same answer, and opens no second dialog.
    EXPECT_EQ(GameDefine::PlayerComment(), c.mShown);
    game->Step();
    platform::Object* canvas = game->Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    int dialogs = 0;
    // Find returns a single object even if two dialogs are open, so the children are counted by
    // name, each match adding 1.
    for (int i = 0; i < canvas->GetChildCount(); ++i) dialogs += canvas->GetChild(i)->GetName() == "ZebDlg(Clone)";
    EXPECT_EQ(dialogs, c.mShown ? 1 : 0);
  }

  // Declining stores nothing; agreeing stores 888 and then opens the store page.
  auto game = visit(4, 0);
  platform::Object* dialog = game->Find("ZebDlg(Clone)");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Find("Board/Text")->GetComponent<platform::Text>()->GetText(), "如果您喜欢我们的游戏，请给个好评吧。");
  EXPECT_EQ(dialog->Find("Board/YesButton/Text")->GetComponent<platform::Text>()->GetText(), "好的");
  EXPECT_EQ(dialog->Find("Board/NoButton/Text")->GetComponent<platform::Text>()->GetText(), "不了");
  EXPECT_EQ(GameDefine::kGameState, GameState::kInMenu);
  EXPECT_EQ(platform::Time::GetTimeScale(), 1.0f);  // the menu is not paused
  game->StepSeconds(0.5f);
  game->TapObject(dialog->Find("Board/NoButton"));
  EXPECT_EQ(game->Find("ZebDlg(Clone)"), nullptr);
  EXPECT_FALSE(GameDefine::kIsShowDlg);
  EXPECT_EQ(GameDefine::GetEncryNum("PlayersComment"), 0);

  std::vector<std::pair<std::string, int>> opened;
  // Records the stored answer at the moment the link is opened, so the test can tell that 888 was
  // written before the store page opens and not after.
  platform::Application::SetLinkOpener([&](const std::string& pUrl) {
    opened.emplace_back(pUrl, GameDefine::GetEncryNum("PlayersComment"));
    return true;
  });
  EXPECT_TRUE(GameDefine::PlayerComment());
  game->StepSeconds(0.5f);
  // The declined dialog is gone and its pointer is stale, so the new one has to be looked up
  // again.
  dialog = game->Find("ZebDlg(Clone)");
  ASSERT_NE(dialog, nullptr);
  game->TapObject(dialog->Find("Board/YesButton"));
  EXPECT_EQ(game->Find("ZebDlg(Clone)"), nullptr);
  EXPECT_EQ(GameDefine::GetEncryNum("PlayersComment"), 888);
  // Only the Android build opens the store page from here.
  ASSERT_EQ(opened.size(), GameDefine::kIOS ? 0u : 1u);
  if (!GameDefine::kIOS) {
    EXPECT_EQ(opened[0].first, TestGame::kTestStoreLink);
    EXPECT_EQ(opened[0].second, 888);
  }
  EXPECT_FALSE(GameDefine::PlayerComment());
  // The game goes first, because its stored data lies in the directory removed next.
  game.reset();
  std::filesystem::remove_all(data);
}
