#include "board/InitState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "board/Block.h"
#include "play/BoardRules.h"
#include "board/Manager.h"
#include "board/WordData.h"
#include "board/WordFilter.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "play/TargetManager.h"
#include "support/TestGame.h"
#include "BoardProbe.h"

using boardprobe::FindPlacements;
using boardprobe::GameScene;
using boardprobe::NewBoard;
using boardprobe::U8;

namespace {

constexpr const char* kPoorArrangement = "执行 BlockGetWord() 次数过多，退出循环...";

// Filled by CheckBoard, one Tally per difficulty. mTargetCounts maps a number of target idioms to
// how many boards had that number; being a map, it prints in ascending order.
struct Tally {
  int mBoards = 0;
  int mRetried = 0;
  int mFallbacks = 0;
  std::map<size_t, int> mTargetCounts;
};

// Checks everything a generated board promises; the fallbacks the generator reports (a poor
// last arrangement, a draw that never passed the keyword test, idioms beyond the draw) relax
// only what they touch.
void CheckBoard(const Manager& pManager, int pSide, Tally& pTally, const std::string& pWhere) {
  SCOPED_TRACE(pWhere);
  const TargetManager& targets = *pManager.mTargetManager;
  const std::vector<std::u16string>& t = targets.mTargetWordList;
  const InitState::Fallbacks& fallbacks = pManager.mFallbacks;
  ++pTally.mBoards;
  ++pTally.mTargetCounts[t.size()];
  if (fallbacks.mAttempts > 1) ++pTally.mRetried;
  if (fallbacks.mPoorArrangement || !fallbacks.mDrawPassed || fallbacks.mIdiomsBeyondDraw > 0) ++pTally.mFallbacks;
  // The report names the idioms the bookkeeping holds, on the cells that read them.
  ASSERT_EQ(pManager.mHiddenIdioms.size(), t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    const InitState::HiddenIdiom& idiom = pManager.mHiddenIdioms[i];
    EXPECT_EQ(idiom.mWord, t[i]);
    EXPECT_EQ(pManager.mGrid.TextOf(idiom.mCells), idiom.mWord);
  }
  std::string broken;
  for (const std::string& rule : BoardRules::Check(pManager, pSide, fallbacks)) broken += rule + "\n";
  EXPECT_EQ(broken, "");
}

}  // namespace

TEST(InitStateTest, ThousandsOfBoardsKeepEveryPromiseAtEveryDifficulty) {
  TestGame game(GameScene());
  ASSERT_TRUE(game.Started());
  const struct {
    GameDifficulty mDifficulty;
    int mSide;
  } levels[] = {{GameDifficulty::kSimply, 6}, {GameDifficulty::kMedium, 7}, {GameDifficulty::kHard, 8}};
  constexpr int kBoards = 2000;
  for (const auto& level : levels) {
    Tally tally;
    for (int seed = 1; seed <= kBoards; ++seed) {
      Manager* manager = NewBoard(game, level.mDifficulty, static_cast<std::uint64_t>(seed));
      ASSERT_NE(manager, nullptr);
      CheckBoard(*manager, level.mSide, tally,
                 std::to_string(level.mSide) + "x" + std::to_string(level.mSide) + " seed " + std::to_string(seed));
      if (testing::Test::HasFatalFailure()) return;
    }
    std::string counts;
    for (auto [n, boards] : tally.mTargetCounts) counts += " " + std::to_string(n) + ":" + std::to_string(boards);
    std::printf("%dx%d: %d boards, %d needed more than one arrangement, %d used a fallback; targets%s\n", level.mSide,
                level.mSide, tally.mBoards, tally.mRetried, tally.mFallbacks, counts.c_str());
    // The retry path (an arrangement of 5 or fewer idioms) must have been exercised too.
    if (level.mSide == 6) {
      EXPECT_GT(tally.mRetried, 0);
    }
  }
}

// Equal characters count as pairs, so repeats multiply. 一心一意 against itself gives 2 times 2 for 一,
// plus 1 for 心 and 1 for 意, which makes 6. Both argument orders are tried because the result must
// be symmetric.
TEST(InitStateTest, SameCharNumCountsEveryPairOfEqualCharacters) {
  const struct {
    const char16_t* mA;
    const char16_t* mB;
    int mExpected;
  } cases[] = {
      {u"一心一意", u"三心二意", 2},  // 心 and 意
      {u"画龙点睛", u"龙飞凤舞", 1},
      {u"一心一意", u"一马当先", 2},  // 一 twice against 一 once
      {u"一心一意", u"一心一意", 6},
      {u"画龙点睛", u"春暖花开", 0},
      {u"", u"春暖花开", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InitState::GetSameCharNum(c.mA, c.mB), c.mExpected) << U8(c.mA) << " / " << U8(c.mB);
    EXPECT_EQ(InitState::GetSameCharNum(c.mB, c.mA), c.mExpected) << U8(c.mB) << " / " << U8(c.mA);
  }
}

TEST(InitStateTest, SimilarityTestsJudgeAgainstTheDrawSoFar) {
  InitState::mWordList = {u"画龙点睛", u"一马当先"};
  // mWordList already holds 画龙点睛 here, yet 画 must not be found while mAllWord is empty: the
  // single-character test answers from mAllWord. The two statics therefore have to be filled
  // together, as the next assignment does.
  InitState::mAllWord.clear();
  EXPECT_FALSE(InitState::IsHaveRandWord(u"画"));  // nothing drawn yet
  InitState::mAllWord = u"画龙点睛一马当先";
  EXPECT_TRUE(InitState::IsHaveRandWord(u"先"));
  EXPECT_FALSE(InitState::IsHaveRandWord(u"春"));
  EXPECT_TRUE(InitState::IsHaveWord(u"一马当先"));
  // One shared character is tolerated and two make an idiom too similar: 点睛之笔 shares 点 and 睛 with
  // 画龙点睛, while 龙飞凤舞 shares just 龙.
  EXPECT_TRUE(InitState::IsHaveWord(u"点睛之笔"));   // 点 and 睛
  EXPECT_FALSE(InitState::IsHaveWord(u"龙飞凤舞"));  // only 龙
  // The lists are static and would otherwise carry over into whatever test runs next.
  InitState::mWordList.clear();
  InitState::mAllWord.clear();
}

TEST(InitStateTest, ARunAndAWordOfDifferentLengthsAreReportedAndLeftEmpty) {
  ErrorLogGuard::Expect("严重错误,单词字母个数与框的个数不相同");
  TestGame game(GameScene());
  BoardGrid& grid = GameLayer::pInstance->mManager->mGrid;
  const std::vector<BoardGrid::Cell> run = {{0, 0}, {1, 1}, {2, 2}};
  const std::u16string before = grid.TextOf(run);
  InitState::BlockListGetWord(grid, run, u"画龙点睛", false);
  EXPECT_TRUE(game.mLog.Contains("严重错误,单词字母个数与框的个数不相同, 词语为: 画龙点睛   长度为: 4",
                                 platform::LogLevel::kError));
  EXPECT_EQ(grid.TextOf(run), before);
}

// A playable list that cannot offer a fresh four-character idiom once the draw is used up:
// the choice of an idiom for a run gives up, is logged and reported, and the board is still
// built, filled wherever the list has a character to give.
TEST(InitStateTest, AnIdiomChoiceThatCanFindNothingGivesUpAndTheBoardStillFills) {
  const struct {
    const char* mName;
    std::vector<std::u16string> mList;
    size_t mTargets;
  } cases[] = {
      {"three idioms", {u"画龙点睛", u"一马当先", u"春暖花开"}, 3},
      {"empty list", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mName);
    TestGame game(GameScene());
    WordData::mWordList = c.mList;
    Manager* manager = NewBoard(game, GameDifficulty::kHard, 3);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(game.mLog.Count(kPoorArrangement), 1);
    const std::string gaveUp = "找不到未登记的4字成语, 已尝试 10000 次, 本次只放置了 " + std::to_string(c.mTargets) + " 个成语";
    EXPECT_EQ(game.mLog.Count(gaveUp), InitState::kMaxAttemptNum);
    const InitState::Fallbacks& fallbacks = manager->mFallbacks;
    EXPECT_TRUE(fallbacks.mPoorArrangement);
    EXPECT_EQ(fallbacks.mAttempts, InitState::kMaxAttemptNum);
    EXPECT_EQ(fallbacks.mIdiomChoiceGaveUp, 1);  // the standing attempt's
    EXPECT_EQ(fallbacks.mEmptyTargetSlots, InitState::kTargetWordNum - static_cast<int>(c.mTargets));
    const std::vector<std::u16string>& targets = manager->mTargetManager->mTargetWordList;
    EXPECT_EQ(targets.size(), c.mTargets);
    for (const std::u16string& word : targets) {
      EXPECT_NE(std::find(c.mList.begin(), c.mList.end(), word), c.mList.end()) << U8(word);
      EXPECT_EQ(FindPlacements(*manager, word).size(), 1u) << U8(word);
    }
    // With no list at all there is no character to give, and the cells stay empty.
    for (const auto& column : manager->mBlocks) {
      for (const Block* b : column) {
        EXPECT_EQ(b->mWord.size(), 1u);
        EXPECT_EQ(b->mWord == Block::kNULLWord, c.mList.empty());
      }
    }
  }
}
