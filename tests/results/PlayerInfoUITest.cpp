/*
 * Tests the player information panel, first its percentage formula alone and then the panel as a
 * player meets it. The panel tests start a game, bring up the result screen with a loss, tap its
 * info button and read the texts from the object tree by path. They cover several languages,
 * screen shapes and records, and the link to the licences page.
 */
#include "results/PlayerInfoUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/GameDefine.h"
#include "platform/Application.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "records/GameData.h"
#include "support/TestGame.h"

using platform::Object;

TEST(PlayerInfoUITest, GetRatioIsPiecewiseLinearInSinglePrecision) {
  struct Case {
    long long mScore;
    int mRatio;
  };
  // The segments are interpolated and the result is cut, not rounded: 1670 gives 20 + 670 x 30 /
  // 4000 = 25.025, hence 25, and 49999 stays at 94. Beyond 100000 the last slope simply continues,
  // so 1000000 gives 99 + 72 = 171.
  const Case cases[] = {{-5, 0},       {0, 0},        {1, 3},         {999, 19},      {1000, 20},
                        {1001, 20},    {1670, 25},    {5000, 50},     {5001, 50},     {10000, 80},
                        {10001, 80},   {20000, 90},   {49999, 94},    {50000, 95},    {100000, 99},
                        {112499, 99},  {112500, 100}, {1000000, 171}};
  for (const Case& c : cases) EXPECT_EQ(PlayerInfoUI::GetRatio(c.mScore), c.mRatio) << c.mScore;
}

namespace {
// A missing object or text comes back as a marker with its path, so a comparison fails with a
// readable message instead of a null access.
std::string TextOf(Object* pRoot, const std::string& pPath) {
  Object* o = pRoot->Find(pPath);
  auto* text = o ? o->GetComponent<platform::Text>() : nullptr;
  return text ? text->GetText() : "<missing " + pPath + ">";
}
}  // namespace

TEST(PlayerInfoUITest, InfoButtonOpensThePanelWithTheRecordsAndCloseHidesIt) {
  struct Case {
    std::string mLanguage;
    int mWidth, mHeight;
    int mEasy, mMedium, mHard;
    float mScale;
    const char* mTitle;
    const char* mLines[4];
    const char* mLadderStart;
    const char* mLadderEnd;
    int mOwnLine;  // the ladder line of the player's title, from the top
  };
  const Case cases[] = {
      {"ChineseSimplified", 1080, 1920, 11, 6, 2, 1.1f, "玩家信息",
       {"普通难度胜利 10 次，得到积分 1000", "中等难度胜利 5 次，得到积分 550", "发狂难度胜利 1 次，得到积分 120",
        "您总积分为 1670，超过了全球 25 % 的玩家"},
       "青铜骑士:对应积分 0~999\n白银骑士:对应积分 1000~1999\n", "\n至尊王者:对应积分 500000及以上", 1},
      {"English", 1080, 2160, 1, 1, 1, 1.0f, "玩家資訊",
       {"普通難度勝利 0 次，得到積分 0", "中等難度勝利 0 次，得到積分 0", "發狂難度勝利 0 次，得到積分 0",
        "您總積分為 0，超過了全球 0 % 的玩家"},
       "青銅騎士:對應積分 0~999\n", "王者騎士:對應積分 100000~499999\n至尊王者:對應積分 500000及以上", 0},
      {"ChineseTraditional", 1536, 2048, 1126, 1, 1, 1.2f, "玩家資訊",
       {"普通難度勝利 1125 次，得到積分 112500", "中等難度勝利 0 次，得到積分 0", "發狂難度勝利 0 次，得到積分 0",
        "您總積分為 112500，超過了全球 99 % 的玩家"},
       "青銅騎士:", "至尊王者:對應積分 500000及以上", 6},
  };
  for (const Case& c : cases) {
    TestGame game({.mScene = "GameLayer", .mLanguage = c.mLanguage, .mWidth = c.mWidth, .mHeight = c.mHeight});
    GameData::SetPlayerMaxLevel(c.mEasy, GameDifficulty::kSimply);
    GameData::SetPlayerMaxLevel(c.mMedium, GameDifficulty::kMedium);
    GameData::SetPlayerMaxLevel(c.mHard, GameDifficulty::kHard);
    game.Step();
    game.ShowResult(false);  // a loss leaves the records as they are
    // The panel already exists once the result is shown, but hidden; the button merely activates
    // it.
    Object* panel = game.Find("Prefab_PlayerInfo(Clone)");
    ASSERT_NE(panel, nullptr) << c.mLanguage;
    EXPECT_FALSE(panel->IsActiveSelf());
    game.TapObject(game.Find("Prefab_GameOver(Clone)")->Find("Board/InfoButton"));
    ASSERT_TRUE(panel->IsActiveSelf()) << c.mLanguage;

    EXPECT_NEAR(panel->Find("Board")->GetLocalScale().x, c.mScale, 1e-5f) << c.mLanguage;
    EXPECT_EQ(TextOf(panel, "Board/Title"), c.mTitle);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(TextOf(panel, "Board/Text0" + std::to_string(i + 1)), c.mLines[i]);
    std::string ladder = TextOf(panel, "Board/Text05");
    // rfind with position 0 can match at the very start alone, which makes it a prefix test.
    EXPECT_EQ(ladder.rfind(c.mLadderStart, 0), 0u) << ladder;
    EXPECT_TRUE(ladder.ends_with(c.mLadderEnd)) << ladder;
    // Seven breaks make eight lines, the number the line height below is divided by.
    EXPECT_EQ(std::count(ladder.begin(), ladder.end(), '\n'), 7);
    // The band behind the player's own title lies on that line of the drawn ladder.
    Object* mark = panel->Find("Board/Mark");
    float drawn[4];
    // An ASSERT, because drawn holds nothing usable unless DrawnBounds succeeds.
    ASSERT_TRUE(mark && mark->IsActiveSelf() && game.DrawnBounds(panel->Find("Board/Text05"), drawn));
    float lineHeight = (drawn[3] - drawn[1]) / 8.0f;
    float markLine = (drawn[3] - mark->GetWorldPosition().y) / lineHeight;
    EXPECT_NEAR(markLine, c.mOwnLine + 0.5f, 0.25f) << c.mLanguage;

    game.TapObject(panel->Find("Board/CloseButton"));
    EXPECT_FALSE(panel->IsActiveSelf());
    // And again, as often as the player likes.
    game.TapObject(game.Find("Prefab_GameOver(Clone)")->Find("Board/InfoButton"));
    EXPECT_TRUE(panel->IsActiveSelf());
    // Two taps in this game; the same 2 in every case shows that the count does not carry over
    // from the game before.
    EXPECT_EQ(GameDefine::GetEncryNum("ClickInfo"), 2);
  }
}

// Where the platform has a page of the licences (the web site), the panel links to it; where
// it has none, the panel shows no link.
TEST(PlayerInfoUITest, TheLicencesLinkOpensThePlatformsPageAndIsAbsentWithoutOne) {
  for (const char* page : {"", "https://game.example/idiom-hunt/licenses.html"}) {
    SCOPED_TRACE(page);
    TestGame game({.mScene = "GameLayer"});
    // Set before the result screen is shown, so the panel finds the page in place.
    PlayerInfoUI::SetLicencesPage(page);
    std::vector<std::string> opened;
    // Takes the place of the real opener, so a tap records the address and no browser starts.
    platform::Application::SetLinkOpener([&opened](const std::string& pUrl) {
      opened.push_back(pUrl);
      return true;
    });
    game.Step();
    game.ShowResult(false);
    game.TapObject(game.Find("Prefab_GameOver(Clone)")->Find("Board/InfoButton"));
    Object* link = game.Find("Prefab_PlayerInfo(Clone)")->Find("Board/Licences");
    ASSERT_NE(link, nullptr);
    // The link object is there in both cases; what differs is whether it is active.
    EXPECT_EQ(link->IsActiveSelf(), page[0] != 0);
    if (page[0] == 0) continue;
    EXPECT_EQ(TextOf(game.Find("Prefab_PlayerInfo(Clone)"), "Board/Licences/Text"), "开源许可");
    game.TapObject(link);
    EXPECT_EQ(opened, std::vector<std::string>{page});
  }
}
