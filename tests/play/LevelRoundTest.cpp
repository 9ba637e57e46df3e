#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play/LevelRound.h"

namespace {

// A dictionary of a few idioms, one of them never hidden, and one two-character word, so a
// short run can be accepted when the dictionary holds it.
bool SmallDictionary(const std::u16string& pWord) {
  static const std::vector<std::u16string> kWords = {u"一心一意", u"三心二意", u"画蛇添足", u"守株待兔",
                                                     u"亡羊补牢", u"对牛弹琴", u"刻舟求剑", u"井底之蛙",
                                                     u"叶公好龙", u"杯弓蛇影", u"指鹿为马", u"心意"};
  return std::find(kWords.begin(), kWords.end(), pWord) != kWords.end();
}

// A built board's round with three idioms hidden, one of them found already.
LevelRound RoundWithOneFound() {
  LevelRound round(&SmallDictionary);
  for (const char16_t* word : {u"一心一意", u"三心二意", u"守株待兔"}) round.AddTarget(word);
  round.CapToFind();
  round.JudgeRun(u"一心一意", 4);
  return round;
}

TEST(LevelRoundTest, JudgesARunAndAppliesTheVerdict) {
  struct Case {
    const char* mWhat;
    std::u16string mText;
    std::size_t mCells;
    VerifyType mVerdict;
    std::int32_t mToFind, mLives;
  };
  const Case kCases[] = {
      {"a hidden idiom", u"三心二意", 4, VerifyType::kTrue, 1, 10},
      {"an idiom of the dictionary not hidden", u"画蛇添足", 4, VerifyType::kTrue, 1, 10},
      {"an idiom found before", u"一心一意", 4, VerifyType::kFound, 2, 10},
      {"four cells of no idiom", u"一心二意", 4, VerifyType::kWrongRun, 2, 9},
      {"a hidden idiom read backwards", u"意二心三", 4, VerifyType::kWrongRun, 2, 9},
      {"three cells of no idiom", u"三心二", 3, VerifyType::kFalse, 2, 10},
      {"one cell", u"三", 1, VerifyType::kFalse, 2, 10},
      {"no cell", u"", 0, VerifyType::kFalse, 2, 10},
      {"a short word the dictionary holds", u"心意", 2, VerifyType::kTrue, 1, 10},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mWhat);
    LevelRound round = RoundWithOneFound();
    const std::size_t found = round.mFound.size();
    EXPECT_EQ(round.JudgeRun(c.mText, c.mCells), c.mVerdict);
    EXPECT_EQ(round.mToFind, c.mToFind);
    EXPECT_EQ(round.mLives, c.mLives);
    const bool counted = c.mVerdict == VerifyType::kTrue;
    EXPECT_EQ(round.mFound.size(), found + (counted ? 1 : 0));
    if (counted) EXPECT_EQ(round.mFound.back(), c.mText);
    EXPECT_FALSE(round.IsWon());
    EXPECT_FALSE(round.IsLost());
  }
}

TEST(LevelRoundTest, NineOfTwelveHiddenIdiomsWinAndTheCountStopsAtNone) {
  const std::vector<std::u16string> hidden = {u"一心一意", u"三心二意", u"画蛇添足", u"守株待兔",
                                              u"亡羊补牢", u"对牛弹琴", u"刻舟求剑", u"井底之蛙",
                                              u"叶公好龙", u"杯弓蛇影", u"指鹿为马"};
  LevelRound round(&SmallDictionary);
  for (const std::u16string& word : hidden) round.AddTarget(word);
  round.AddTarget(hidden.front());  // registered once
  EXPECT_EQ(round.mToFind, 11);
  EXPECT_TRUE(round.CapToFind());
  EXPECT_EQ(round.mToFind, LevelRound::kMaxToFind);
  for (std::size_t k = 0; k < 9; ++k) {
    EXPECT_FALSE(round.IsWon()) << k;
    EXPECT_EQ(round.JudgeRun(hidden[k], 4), VerifyType::kTrue);
  }
  EXPECT_TRUE(round.IsWon());
  // A further idiom in the same frame still counts as found, and the count stays at none.
  EXPECT_EQ(round.JudgeRun(hidden[9], 4), VerifyType::kTrue);
  EXPECT_EQ(round.mToFind, 0);
}

TEST(LevelRoundTest, TenWrongFullRunsLoseTheRoundAndLivesStopAtNone) {
  LevelRound round(&SmallDictionary);
  round.AddTarget(u"一心一意");
  for (int k = 1; k <= 10; ++k) {
    EXPECT_FALSE(round.IsLost()) << k;
    EXPECT_EQ(round.JudgeRun(u"一二三四", 4), VerifyType::kWrongRun);
    EXPECT_EQ(round.mLives, 10 - k);
  }
  EXPECT_TRUE(round.IsLost());
  round.JudgeRun(u"一二三四", 4);
  EXPECT_EQ(round.mLives, 0);
}

TEST(LevelRoundTest, TheHintIsTheFirstHiddenIdiomNotFound) {
  LevelRound round(&SmallDictionary);
  EXPECT_EQ(round.HintWord(), std::nullopt) << "nothing hidden yet";
  for (const char16_t* word : {u"一心一意", u"三心二意"}) round.AddTarget(word);
  EXPECT_EQ(round.HintWord(), u"一心一意");
  round.JudgeRun(u"画蛇添足", 4);  // found off the board: never a hint, changes none
  EXPECT_EQ(round.HintWord(), u"一心一意");
  round.JudgeRun(u"一心一意", 4);
  EXPECT_EQ(round.HintWord(), u"三心二意");
  round.JudgeRun(u"三心二意", 4);
  EXPECT_EQ(round.HintWord(), std::nullopt);
}

}  // namespace
