/*
 * Checks how the stored best levels turn into a score and a title, and how bad values are kept in
 * range. The fixture gives each test an in-memory Prefs store and simplified Chinese, and clears
 * the store afterwards, so records do not leak from one test into the next.
 */
#include "records/GameData.h"

#include <gtest/gtest.h>

#include "frame/GameDefine.h"
#include "platform/Prefs.h"

namespace {
class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Prefs::Close();  // in memory only
    GameDefine::kLauguage = GameLauguage::kChineseSimplified;
  }
  void TearDown() override { platform::Prefs::DeleteAll(); }
  static void Records(int pSimply, int pMedium, int pHard) {
    GameData::SetPlayerMaxLevel(pSimply, GameDifficulty::kSimply);
    GameData::SetPlayerMaxLevel(pMedium, GameDifficulty::kMedium);
    GameData::SetPlayerMaxLevel(pHard, GameDifficulty::kHard);
  }
};
}  // namespace

TEST_F(GameDataTest, FreshInstallScoresZeroAndWritesTheDefaultRecords) {
  EXPECT_EQ(GameData::GetPlayerScore(), 0);
  // The score call above has to come first: reading the score is what writes the missing records.
  for (const char* key : {"kSimplyMaxLevelKey", "kMediumMaxLevelKey", "kHardMaxLevelKey"}) {
    EXPECT_EQ(platform::Prefs::GetInt(key), 1) << key;
  }
  EXPECT_EQ(GameData::GetTitleByScore(0), "青铜骑士");
  GameDefine::kLauguage = GameLauguage::kEnglish;
  EXPECT_EQ(GameData::GetTitleByScore(0), "青銅騎士");
}

TEST_F(GameDataTest, TotalsAndTitlesFollowTheRecords) {
  struct Case {
    int mSimply, mMedium, mHard;
    std::int64_t mScore;
    const char* mTitle;
  };
  // A record is the next level to play, so wins are one fewer. Records 4, 3 and 2 mean 3 x 100 + 2
  // x 110 + 1 x 120 = 640.
  const Case cases[] = {
      {11, 1, 1, 1000, "白银骑士"}, {10, 1, 1, 900, "青铜骑士"}, {1, 1, 2, 120, "青铜骑士"}, {4, 3, 2, 640, "青铜骑士"},
  };
  for (const Case& c : cases) {
    Records(c.mSimply, c.mMedium, c.mHard);
    EXPECT_EQ(GameData::GetPlayerScore(), c.mScore);
    EXPECT_EQ(GameData::GetTitleByScore(c.mScore), c.mTitle);
  }
}

TEST_F(GameDataTest, TitleThresholdsEarnTheHigherTitle) {
  struct Case {
    std::int64_t mScore;
    const char* mTitle;
  };
  const Case cases[] = {{999, "青铜骑士"},      {1000, "白银骑士"},   {4999, "黄金骑士"},  {5000, "铂金骑士"},
                        {49999, "钻石骑士"},    {99999, "至尊骑士"},  {499999, "王者骑士"}, {500000, "至尊王者"},
                        {90000000, "至尊王者"}};
  for (const Case& c : cases) EXPECT_EQ(GameData::GetTitleByScore(c.mScore), c.mTitle) << c.mScore;
  // Indexes outside the table fall back to its nearest end.
  EXPECT_EQ(GameData::GetLevelScore(-1), 1000);
  EXPECT_EQ(GameData::GetLevelScore(9), 500000);
  EXPECT_EQ(GameData::GetTitle(12), "至尊王者");
}

TEST_F(GameDataTest, RecordsAreClampedWhenStoredAndRead) {
  GameData::SetPlayerMaxLevel(0, GameDifficulty::kHard);
  EXPECT_EQ(platform::Prefs::GetInt("kHardMaxLevelKey"), 1);
  GameData::SetPlayerMaxLevel(-5, GameDifficulty::kHard);
  EXPECT_EQ(platform::Prefs::GetInt("kHardMaxLevelKey"), 1);
  GameData::SetPlayerMaxLevel(2000000, GameDifficulty::kHard);
  EXPECT_EQ(platform::Prefs::GetInt("kHardMaxLevelKey"), 1000001);
  // The two limits differ by one: 1000001 may be stored, but reading gives 1000000 at most.
  EXPECT_EQ(GameData::GetPlayerMaxLevel(GameDifficulty::kHard), 1000000);
  // Written past the setter, so it is the read that must repair the value and store the 1 checked
  // last.
  platform::Prefs::SetInt("kMediumMaxLevelKey", -3);
  EXPECT_EQ(GameData::GetPlayerMaxLevel(GameDifficulty::kMedium), 1);
  EXPECT_EQ(platform::Prefs::GetInt("kMediumMaxLevelKey"), 1);
}
