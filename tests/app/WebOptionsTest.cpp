/*
 * Checks how a web page's inputs become the game's settings: the query string fills an AppOptions,
 * the browser's language tags pick a language name, and that name picks the asset packs to fetch.
 * ApplyQuery changes the options it is given and returns its complaints as text, so the tests look
 * at both. The language and pack tests walk tables of cases and name the failing input in the
 * message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/WebOptions.h"

namespace {

TEST(WebOptionsTest, QueryParametersAreTheCommandLinesOptions) {
  AppOptions options;
  // The leading "?" is accepted, and values are percent-decoded before they are parsed: "2%3A7"
  // becomes "2:7", difficulty 2 and level 7. A repeated native-message appends in order instead of
  // replacing the earlier one.
  auto complaints =
      WebOptions::ApplyQuery("?seed=5&play=2%3A7&lang=ChineseSimplified&network=online&autoplay=30&developer=1&"
                             "native-message=A%3ATW&native-message=B",
                             options);
  // The streamed front() runs only when the expectation fails, so it is not called on an empty
  // vector.
  EXPECT_TRUE(complaints.empty()) << complaints.front();
  EXPECT_EQ(options.mSeed, 5u);
  EXPECT_EQ(options.mPlayDifficulty, 2);
  EXPECT_EQ(options.mPlayLevel, 7);
  EXPECT_EQ(options.mLanguage, "ChineseSimplified");
  EXPECT_EQ(options.mNetwork, "online");
  EXPECT_EQ(options.mAutoplay, 30);
  EXPECT_TRUE(options.mDeveloper);
  EXPECT_EQ(options.mNativeMessages, (std::vector<std::string>{"A:TW", "B"}));
}

// Each bad parameter is named once and changes nothing; the good ones around it still count.
TEST(WebOptionsTest, ABadParameterKeepsItsDefault) {
  struct Case {
    const char* mQuery;
    const char* mNamed;  // a piece of the one complaint
  } cases[] = {
      {"seed=-3", "--seed"},
      {"play=4:1", "--play"},
      {"network=sometimes", "--network"},
      {"autoplay=", "--autoplay"},
      {"screen=10x10", "--screen"},
      {"colour=red", "colour"},
      {"developer=maybe", "developer"},
      {"headless", "headless"},
      {"data-dir=/tmp", "data-dir"},
      {"screenshot=x.png", "screenshot"},
      {"lang=%C0%80", "--lang"},
      {"native-message=A:%FF", "--native-message"},
  };
  for (const Case& c : cases) {
    AppOptions options;
    // Differs from the query's Korean, so the check below proves that the parameter before the bad
    // one was applied.
    options.mLanguage = "English";
    auto complaints = WebOptions::ApplyQuery(std::string("lang=Korean&") + c.mQuery + "&seed=9", options);
    // ASSERT, not EXPECT: it leaves the test before complaints[0] could index an empty vector,
    // which also skips the remaining cases.
    ASSERT_EQ(complaints.size(), 1u) << c.mQuery;
    EXPECT_NE(complaints[0].find(c.mNamed), std::string::npos) << complaints[0];
    // For the "%C0%80" case this is a second lang: its bytes are not valid UTF-8, so the earlier
    // Korean must stay.
    EXPECT_EQ(options.mLanguage, "Korean") << c.mQuery;
    EXPECT_EQ(options.mSeed, 9u) << c.mQuery;
    EXPECT_FALSE(options.mPlayDifficulty || options.mAutoplay || options.mHeadless || options.mDeveloper) << c.mQuery;
    EXPECT_EQ(options.mNetwork, "auto") << c.mQuery;
    EXPECT_EQ(options.mScreenWidth, 1080) << c.mQuery;
    EXPECT_TRUE(options.mDataDir.empty() && options.mScreenshot.empty()) << c.mQuery;
  }
}

TEST(WebOptionsTest, FlagsAndEscapes) {
  AppOptions options;
  // A bare name switches a flag on, "=0" leaves it off, and the empty piece between the two
  // ampersands draws no complaint.
  EXPECT_TRUE(WebOptions::ApplyQuery("verbose&developer=0&&lang=Chinese%20Simplified", options).empty());
  EXPECT_TRUE(options.mVerbose);
  EXPECT_FALSE(options.mDeveloper);
  EXPECT_EQ(options.mLanguage, "Chinese Simplified");
  // Three escaped bytes join into one UTF-8 character and "+" becomes a space, while "%zz" and the
  // cut-off "%4" stay as written.
  EXPECT_EQ(WebOptions::DecodeComponent("%E6%88%90+%zz%4"), "成 %zz%4");
}

TEST(WebOptionsTest, LanguageFromTheBrowsersFirstChoice) {
  struct Case {
    // In order of preference: the first non-empty tag decides, so {"en-US", "zh-CN"} gives
    // English, and an empty list gives English too.
    std::vector<std::string> mTags;
    const char* mLanguage;
  } cases[] = {
      {{"zh-CN", "en"}, "ChineseSimplified"},
      {{"zh-Hans"}, "ChineseSimplified"},
      {{"zh-hans-sg"}, "ChineseSimplified"},
      {{"zh-TW"}, "ChineseTraditional"},
      {{"zh-HK", "zh-CN"}, "ChineseTraditional"},
      {{"zh-Hant-HK"}, "ChineseTraditional"},
      {{"zh"}, "Chinese"},
      {{"en-US", "zh-CN"}, "English"},
      {{"ja-JP"}, "Japanese"},
      {{"ko"}, "Korean"},
      {{"ru-RU"}, "Russian"},
      {{"vi"}, "Vietnamese"},
      {{"", "fr-FR"}, "French"},
      {{}, "English"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WebOptions::LanguageFromBrowser(c.mTags), c.mLanguage) << (c.mTags.empty() ? "" : c.mTags[0]);
  }
}

// A player gets the pictures of the game's language and the font of the script it shows: the
// menu's first, the word lists, the level's and the sounds behind them.
TEST(WebOptionsTest, PacksFollowTheGamesScript) {
  using Packs = std::vector<std::string>;
  struct Case {
    const char* mLanguage;
    Packs mMenu;
    Packs mLevel;
  };
  // Japanese has no pictures of its own here: it takes the EN ones, with the tc fonts.
  const Case cases[] = {
      {"ChineseSimplified", {"common", "lang-CN", "menufont-sc"},
       {"words", "level", "level-CN", "font-sc", "sounds", "meanings", "music"}},
      {"Chinese", {"common", "lang-CN", "menufont-sc"},
       {"words", "level", "level-CN", "font-sc", "sounds", "meanings", "music"}},
      {"ChineseTraditional", {"common", "lang-CTW", "menufont-tc"},
       {"words", "level", "level-CTW", "font-tc", "sounds", "meanings", "music"}},
      {"Japanese", {"common", "lang-EN", "menufont-tc"},
       {"words", "level", "level-EN", "font-tc", "sounds", "meanings", "music"}},
  };
  for (const Case& c : cases) {
    // Vector equality also compares order, so a pack that moves within its list fails the test.
    EXPECT_EQ(WebOptions::PacksFor(c.mLanguage), c.mMenu) << c.mLanguage;
    EXPECT_EQ(WebOptions::LevelPacksFor(c.mLanguage, false), c.mLevel) << c.mLanguage;
  }
  // The house advert's picture comes only where adverts show, before the sounds.
  EXPECT_EQ(WebOptions::LevelPacksFor("ChineseTraditional", true),
            (Packs{"words", "level", "level-CTW", "font-tc", "adverts-CTW", "sounds", "meanings", "music"}));
}

}  // namespace
