#include "play/BoardRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Block.h"
#include "board/BoardProbe.h"
#include "board/InitState.h"
#include "board/Manager.h"
#include "play/TargetManager.h"

namespace {

// A 6x6 board the generator made at level 41 of an autoplay run: 大錯特錯 reads a second time
// backwards along its own row, over two of its cells and the 大 of 大敵當前. Rows from the top.
const char16_t* const kRows[] = {u"天格爭權奪利", u"高就殺室摸前", u"地雞入勿一當",
                                 u"厚狼望峭論敵", u"引大錯特錯大", u"無邊無際腳得"};
const std::vector<std::u16string> kIdioms = {u"引狼入室", u"格殺勿論", u"大錯特錯", u"無邊無際",
                                             u"爭權奪利", u"大敵當前", u"天高地厚"};

Manager* LayOut(TestGame& pGame, const std::vector<std::u16string>& pIdioms) {
  Manager* board = boardprobe::NewBoard(pGame, GameDifficulty::kSimply, 1);
  for (int row = 0; row < 6; ++row) {
    for (int x = 0; x < 6; ++x) board->mBlocks[x][5 - row]->UpdateWord(std::u16string(1, kRows[row][x]));
  }
  board->mTargetManager->mTargetWordList = pIdioms;
  board->mTargetManager->mTargetWordNum = static_cast<int>(pIdioms.size());
  InitState::mWordSnapList = pIdioms;
  return board;
}

std::string Joined(const std::vector<std::string>& pLines) {
  std::string text;
  for (const std::string& line : pLines) text += line + "\n";
  return text;
}

// The second reading borrows cells of other idioms; the idiom's own run is the one clear of
// them, and the board keeps its rules.
TEST(BoardRulesTest, AnIdiomThatReadsAgainAcrossOtherIdiomsKeepsItsOwnRun) {
  TestGame game(boardprobe::GameScene());
  ASSERT_TRUE(game.Started());
  Manager* board = LayOut(game, kIdioms);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(BoardRules::FindPlacements(*board, u"大錯特錯").size(), 2u);
  BoardRules::Fallbacks fallbacks;
  fallbacks.mDrawPassed = false;  // the board's keyword test is not what this is about
  EXPECT_EQ(Joined(BoardRules::Check(*board, 6, fallbacks)), "");

  // An idiom whose only reading lies over another's cells has no run of its own.
  std::vector<std::u16string> more = kIdioms;
  more.push_back(u"錯特錯大");
  board = LayOut(game, more);
  EXPECT_NE(Joined(BoardRules::Check(*board, 6, fallbacks)).find("錯特錯大 shares a cell with another idiom"),
            std::string::npos);
}

}  // namespace
