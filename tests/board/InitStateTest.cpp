/*
 * Generates boards through the running game and checks them against BoardRules, then calls
 * InitState's static helpers with hand-made input. CheckBoard reads both the finished board and
 * the captured log, because the log tells which fallback was taken and so which rules may be
 * relaxed. Its counts go into a Tally that the large test prints for each difficulty. InitState
 * and WordData keep their word lists in statics, so a test that fills them by hand has to do so
 * just before the call it checks.
 */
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

// Taken from BoardRules so that the tests search the log for the very text the rules are built
// around.
constexpr const char* kPoorArrangement = BoardRules::kPoorArrangement;

// rfind with position 0 can match at the start and nowhere else, so this is a prefix test. An
// empty log answers false.
bool HasLineStartingWith(const platform::Log::Capture& pLog, const std::string& pStart) {
  return std::any_of(pLog.Lines().begin(), pLog.Lines().end(),
                     [&](const platform::LogLine& l) { return l.mText.rfind(pStart, 0) == 0; });
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int CountLinesContaining(const platform::Log::Capture& pLog, const std::string& pPart) {
  return static_cast<int>(std::count_if(pLog.Lines().begin(), pLog.Lines().end(), [&](const platform::LogLine& l) {
    return l.mText.find(pPart) != std::string::npos;
  }));
}

// Filled by CheckBoard, one Tally per difficulty. mTargetCounts maps a number of target idioms to
// how many boards had that number; being a map, it prints in ascending order.
struct Tally {
  int mBoards = 0;
  int mRetried = 0;
  int mFallbacks = 0;
  std::map<size_t, int> mTargetCounts;
};

// Checks everything a generated board promises; the fallbacks (a poor last arrangement, a
// draw that never passed the keyword test, idioms beyond the draw) relax only what they touch.
void CheckBoard(const Manager& pManager, int pSide, const platform::Log::Capture& pLog, Tally& pTally,
                const std::string& pWhere) {
  SCOPED_TRACE(pWhere);
  const TargetManager& targets = *pManager.mTargetManager;
  const std::vector<std::u16string>& t = targets.mTargetWordList;
  BoardRules::Fallbacks fallbacks;
  // Both flags come from the log and not from the board, so pLog has to hold the lines of this
  // board alone. A fallback line left from another board would relax the rules for this one.
  fallbacks.mPoorArrangement = pLog.Contains(kPoorArrangement);
  fallbacks.mDrawPassed = HasLineStartingWith(pLog, BoardRules::kDrawPassed);
  ++pTally.mBoards;
  ++pTally.mTargetCounts[t.size()];
  if (CountLinesContaining(pLog, "成语个数不足，重新查找") > 0) ++pTally.mRetried;
  // A board that took several fallbacks still counts once. More targets than mWordSnapList has
  // entries means that some idioms came from beyond the draw.
  if (fallbacks.mPoorArrangement || !fallbacks.mDrawPassed || t.size() > InitState::mWordSnapList.size()) {
    ++pTally.mFallbacks;
  }
  std::string broken;
  // The broken rules are joined into one string so that a failure shows them together. The check
  // is an EXPECT, so the caller goes on to the next seed.
  for (const std::string& rule : BoardRules::Check(pManager, pSide, fallbacks)) broken += rule + "\n";
  EXPECT_EQ(broken, "");
}

}  // namespace

TEST(InitStateTest, ThousandsOfBoardsKeepEveryPromiseAtEveryDifficulty) {
  TestGame game(GameScene());
  ASSERT_TRUE(game.Started());
  // The side is written out here and handed to CheckBoard, so a board of the wrong size is not
  // measured against its own size.
  const struct {
    GameDifficulty mDifficulty;
    int mSide;
  } levels[] = {{GameDifficulty::kSimply, 6}, {GameDifficulty::kMedium, 7}, {GameDifficulty::kHard, 8}};
  constexpr int kBoards = 2000;
  for (const auto& level : levels) {
    Tally tally;
    for (int seed = 1; seed <= kBoards; ++seed) {
      // The seeds 1 to 2000 are reused at each of the three difficulties, 6000 boards in all,
      // within one game. The trace text built below holds the side and the seed, which is what it
      // takes to build a failing board again.
      Manager* manager = NewBoard(game, level.mDifficulty, static_cast<std::uint64_t>(seed));
      ASSERT_NE(manager, nullptr);
      CheckBoard(*manager, level.mSide, game.mLog, tally, std::to_string(level.mSide) + "x" +
                                                              std::to_string(level.mSide) + " seed " + std::to_string(seed));
      // A fatal assertion inside a called function returns from that function alone, so the loop
      // has to ask for it. Broken rules are not fatal and do not stop the run.
      if (testing::Test::HasFatalFailure()) return;
    }
    std::string counts;
    // Yields pairs such as " 7:12", meaning that 12 boards had 7 targets.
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
  TestGame game(GameScene());
  Manager* manager = GameLayer::pInstance->mManager;
  // Three cells on a diagonal for a four-character idiom, so the lengths cannot match.
  std::vector<Block*> run = {manager->mBlocks[0][0], manager->mBlocks[1][1], manager->mBlocks[2][2]};
  std::vector<std::u16string> before;
  for (Block* b : run) before.push_back(b->mWord);
  InitState::BlockListGetWord(run, u"画龙点睛", false);
  EXPECT_TRUE(game.mLog.Contains("严重错误,单词字母个数与框的个数不相同, 词语为: 画龙点睛   长度为: 4",
                                 platform::LogLevel::kError));
  // The cells are compared with copies taken before the call. The refusal must come before the
  // first cell is written, or the run would be left partly overwritten.
  for (size_t i = 0; i < run.size(); ++i) EXPECT_EQ(run[i]->mWord, before[i]);
}

// A playable list that cannot offer a fresh four-character idiom once the draw is used up:
// the choice of an idiom for a run gives up, is logged, and the board is still built.
TEST(InitStateTest, AnIdiomChoiceThatCanFindNothingGivesUpAndTheBoardStillFills) {
  // mTargets is the number of idioms that can be placed before the list runs out. Both 3 and 0 lie
  // at or below the limit of 5 that forces another arrangement.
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
    // Replaced after the game has started, so that the board built by NewBoard on the next line is
    // the one that draws from the short list.
    WordData::mWordList = c.mList;
    Manager* manager = NewBoard(game, GameDifficulty::kHard, 3);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(game.mLog.Count(kPoorArrangement), 1);
    const std::string gaveUp = "找不到未登记的4字成语, 已尝试 10000 次, 本次只放置了 " + std::to_string(c.mTargets) + " 个成语";
    // Each arrangement gives up once and is then rejected as too small, so the message appears
    // kMaxAttemptNum times. The poor arrangement is logged once, when the last one is accepted.
    EXPECT_EQ(game.mLog.Count(gaveUp), InitState::kMaxAttemptNum);
    const std::vector<std::u16string>& targets = manager->mTargetManager->mTargetWordList;
    EXPECT_EQ(targets.size(), c.mTargets);
    for (const std::u16string& word : targets) {
      EXPECT_NE(std::find(c.mList.begin(), c.mList.end(), word), c.mList.end()) << U8(word);
      // Exactly one placement: the characters that fill the remaining cells must not spell a
      // target a second time.
      EXPECT_EQ(FindPlacements(*manager, word).size(), 1u) << U8(word);
    }
    for (const auto& column : manager->mBlocks) {
      for (const Block* b : column) {
        // Holds for the empty list too, so filling the cells cannot depend on the playable list
        // having entries.
        EXPECT_EQ(b->mWord.size(), 1u);
        EXPECT_NE(b->mWord, Block::kNULLWord);
      }
    }
  }
}
