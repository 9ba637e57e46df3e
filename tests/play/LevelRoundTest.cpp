#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/BoardGrid.h"
#include "play/LevelRound.h"

namespace {

using Cells = std::vector<BoardGrid::Cell>;

// The dictionary of the fixture: each row of the board, idioms never hidden among them, and
// one two-character word, so a short run is accepted when the dictionary holds it.
bool SmallDictionary(const std::u16string& pWord) {
  static const std::vector<std::u16string> kWords = {u"一心一意", u"三心二意", u"画蛇添足", u"守株待兔",
                                                     u"亡羊补牢", u"对牛弹琴", u"刻舟求剑", u"井底之蛙",
                                                     u"叶公好龙", u"杯弓蛇影", u"指鹿为马", u"蛇添"};
  return std::find(kWords.begin(), kWords.end(), pWord) != kWords.end();
}

// A 4 x 4 board whose rows, from the top, read 一心一意, 三心二意, 画蛇添足 and 守株待兔.
class LevelRoundTest : public ::testing::Test {
 protected:
  LevelRoundTest() : mGrid(4), mRound(&mGrid, &SmallDictionary) {
    const char16_t* const kRows[] = {u"一心一意", u"三心二意", u"画蛇添足", u"守株待兔"};
    for (int row = 0; row < 4; ++row) {
      for (int x = 0; x < 4; ++x) mGrid.Set({x, 3 - row}, std::u16string(1, kRows[row][x]));
    }
  }

  // The cells of row y from column pFrom over pCount cells, rightwards (or leftwards for a
  // negative count).
  static Cells Row(int y, int pFrom, int pCount) {
    Cells cells;
    const int step = pCount < 0 ? -1 : 1;
    for (int k = 0; k < std::abs(pCount); ++k) cells.push_back({pFrom + k * step, y});
    return cells;
  }
  static Cells Top() { return Row(3, 0, 4); }
  static Cells LeftColumnDown() { return {{0, 3}, {0, 2}, {0, 1}, {0, 0}}; }  // 一三画守

  BoardGrid mGrid;
  LevelRound mRound;
};

TEST_F(LevelRoundTest, JudgesARunAndAppliesTheVerdict) {
  struct Case {
    const char* mWhat;
    Cells mCells;
    VerifyType mVerdict;
    std::int32_t mToFind, mLives;
  };
  const Case kCases[] = {
      {"a hidden idiom", Row(2, 0, 4), VerifyType::kTrue, 1, 10},
      {"an idiom of the dictionary not hidden", Row(1, 0, 4), VerifyType::kTrue, 1, 10},
      {"an idiom found before", Top(), VerifyType::kFound, 2, 10},
      {"four cells of no idiom", LeftColumnDown(), VerifyType::kWrongRun, 2, 9},
      {"a hidden idiom read backwards", Row(2, 3, -4), VerifyType::kWrongRun, 2, 9},
      {"three cells of no idiom", Row(2, 0, 3), VerifyType::kFalse, 2, 10},
      {"one cell", Row(2, 0, 1), VerifyType::kFalse, 2, 10},
      {"no cell", {}, VerifyType::kFalse, 2, 10},
      {"a short word the dictionary holds", Row(1, 1, 2), VerifyType::kTrue, 1, 10},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mWhat);
    // Three idioms hidden, the top row found already.
    LevelRound round(&mGrid, &SmallDictionary);
    for (const char16_t* word : {u"一心一意", u"三心二意", u"守株待兔"}) round.AddTarget(word);
    ASSERT_EQ(round.Judge(Top()), VerifyType::kTrue);
    EXPECT_EQ(round.Judge(c.mCells), c.mVerdict);
    EXPECT_EQ(round.mToFind, c.mToFind);
    EXPECT_EQ(round.mLives, c.mLives);
    const bool counted = c.mVerdict == VerifyType::kTrue;
    EXPECT_EQ(round.mFound.size(), counted ? 2u : 1u);
    if (counted) {
      EXPECT_EQ(round.mFound.back(), mGrid.TextOf(c.mCells));
    }
    EXPECT_FALSE(round.IsWon());
    EXPECT_FALSE(round.IsLost());
  }
}

TEST_F(LevelRoundTest, TheLastNeededIdiomWinsAndTheCountStopsAtNone) {
  for (const char16_t* word : {u"一心一意", u"三心二意", u"画蛇添足"}) mRound.AddTarget(word);
  mRound.AddTarget(u"一心一意");  // registered once
  EXPECT_FALSE(mRound.CapToFind());
  for (int y : {3, 2, 1}) {
    EXPECT_FALSE(mRound.IsWon()) << y;
    EXPECT_EQ(mRound.Judge(Row(y, 0, 4)), VerifyType::kTrue);
  }
  EXPECT_TRUE(mRound.IsWon());
  // A further idiom released in the same frame still counts as found; the count stays at none.
  EXPECT_EQ(mRound.Judge(Row(0, 0, 4)), VerifyType::kTrue);
  EXPECT_EQ(mRound.mToFind, 0);
}

TEST_F(LevelRoundTest, NoMoreThanNineIdiomsAreNeeded) {
  for (const char16_t* word : {u"一心一意", u"三心二意", u"画蛇添足", u"守株待兔", u"亡羊补牢", u"对牛弹琴",
                               u"刻舟求剑", u"井底之蛙", u"叶公好龙", u"杯弓蛇影", u"指鹿为马"}) {
    mRound.AddTarget(word);
  }
  EXPECT_EQ(mRound.mToFind, 11);
  EXPECT_TRUE(mRound.CapToFind());
  EXPECT_EQ(mRound.mToFind, LevelRound::kMaxToFind);
  EXPECT_EQ(mRound.mTargets.size(), 11u) << "the others still fill the board";
}

TEST_F(LevelRoundTest, TenWrongFullRunsLoseTheRoundAndLivesStopAtNone) {
  mRound.AddTarget(u"一心一意");
  for (int k = 1; k <= 10; ++k) {
    EXPECT_FALSE(mRound.IsLost()) << k;
    EXPECT_EQ(mRound.Judge(LeftColumnDown()), VerifyType::kWrongRun);
    EXPECT_EQ(mRound.mLives, 10 - k);
  }
  EXPECT_TRUE(mRound.IsLost());
  mRound.Judge(LeftColumnDown());
  EXPECT_EQ(mRound.mLives, 0);
}

TEST_F(LevelRoundTest, TheHintIsTheFirstHiddenIdiomNotFound) {
  EXPECT_EQ(mRound.HintWord(), std::nullopt) << "nothing hidden yet";
  for (const char16_t* word : {u"一心一意", u"三心二意"}) mRound.AddTarget(word);
  EXPECT_EQ(mRound.HintWord(), u"一心一意");
  mRound.Judge(Row(1, 0, 4));  // found off the list: never a hint, and it changes none
  EXPECT_EQ(mRound.HintWord(), u"一心一意");
  mRound.Judge(Top());
  EXPECT_EQ(mRound.HintWord(), u"三心二意");
  mRound.Judge(Row(2, 0, 4));
  EXPECT_EQ(mRound.HintWord(), std::nullopt);
}

}  // namespace
