/*
 * Reads a finished board back and turns each broken promise into a line of text, leaving the board
 * as it was. Check drives the steps and hands them one callback, so a failure is noted and the
 * reading goes on, and one board can report several. The grid comes first because the later steps
 * index and dereference its cells without testing them. The idiom step then marks the cells it
 * claims and gathers the idioms' characters, and the filler step relies on both, so these two
 * can't be swapped.
 */
#include "play/BoardRules.h"

#include <algorithm>
#include <functional>
#include <set>

#include "board/Block.h"
#include "board/BoardGrid.h"
#include "board/InitState.h"
#include "board/Manager.h"
#include "board/WordFilter.h"
#include "platform/Utf.h"
#include "play/TargetManager.h"

namespace {
std::string U8(const std::u16string& pText) { return platform::Utf::ToUtf8(pText); }
std::string Cell(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
}  // namespace

std::vector<BoardRules::Placement> BoardRules::FindPlacements(const Manager& pManager, const std::u16string& pWord) {
  std::vector<Placement> found;
  std::set<std::vector<Block*>> seen;
  const BoardGrid& grid = pManager.mGrid;
  for (int x = 0; x < grid.Side(); ++x) {
    for (int y = 0; y < grid.Side(); ++y) {
      for (BoardGrid::Direction direction : BoardGrid::kDirections) {
        if (!grid.Reads({x, y}, direction, pWord)) continue;
        const BoardGrid::Step step = BoardGrid::StepOf(direction);
        Placement p{{}, step.mDx, step.mDy};
        for (BoardGrid::Cell cell : grid.Run({x, y}, direction, static_cast<int>(pWord.size()))) {
          p.mCells.push_back(pManager.BlockAt(cell));
        }
        // A palindrome is found once from each end, with the same blocks in opposite order.
        // Sorting a copy by address gives both finds one key, so the second insert fails and the
        // first find stays, its own cells still in reading order.
        std::vector<Block*> key = p.mCells;
        std::sort(key.begin(), key.end());
        if (seen.insert(key).second) found.push_back(p);
      }
    }
  }
  return found;
}

std::u16string BoardRules::BoardText(const Manager& pManager) { return pManager.mGrid.AllText(); }

// Only the counts matter, not where the characters stand: "AAB" needs two A and one B, so "ABC"
// fails at A with 1 < 2, while "BACA" passes. An empty keyword is spelled by every text.
bool BoardRules::CanSpell(const std::u16string& pText, const std::u16string& pKeyWord) {
  for (char16_t c : pKeyWord) {
    if (std::count(pText.begin(), pText.end(), c) < std::count(pKeyWord.begin(), pKeyWord.end(), c)) return false;
  }
  return true;
}

// Repeats multiply, since pairs are counted and not distinct characters: "AABC" and "AADE" give 4,
// "ABCD" and "AEFG" give 1.
int BoardRules::SameCharNum(const std::u16string& a, const std::u16string& b) {
  int n = 0;
  for (char16_t x : a) {
    for (char16_t y : b) n += x == y;
  }
  return n;
}

namespace {
using Fail = std::function<void(std::string)>;

// The grid's size and every cell holding one character; false when the cells cannot be read.
bool CheckGrid(const Manager& pManager, int pSide, const Fail& fail) {
  if (Manager::kMaxX != pSide || Manager::kMaxY != pSide) {
    fail("the grid is " + std::to_string(Manager::kMaxX) + "x" + std::to_string(Manager::kMaxY) + ", not " +
         std::to_string(pSide) + "x" + std::to_string(pSide));
    return false;
  }
  if (pManager.mBlocks.size() != static_cast<size_t>(pSide)) {
    fail("the board has " + std::to_string(pManager.mBlocks.size()) + " columns");
    return false;
  }
  for (int x = 0; x < pSide; ++x) {
    if (pManager.mBlocks[x].size() != static_cast<size_t>(pSide)) {
      fail("column " + std::to_string(x) + " has " + std::to_string(pManager.mBlocks[x].size()) + " cells");
      return false;
    }
    for (int y = 0; y < pSide; ++y) {
      const Block* b = pManager.mBlocks[x][y];
      if (!b) {
        fail("cell " + Cell(x, y) + " is missing");
        return false;
      }
      // A wrong content is reported without ending the check, because the cell can still be read.
      // The size is in UTF-16 units, so a character that needs a surrogate pair counts as two and
      // fails here.
      if (b->mWord.size() != 1 || b->mWord == Block::kNULLWord)
        fail("cell " + Cell(x, y) + " holds \"" + U8(b->mWord) + "\"");
    }
  }
  return true;
}

// How many idioms there are, and that they begin with the draw.
void CheckIdiomCount(const TargetManager& targets, int pSide, const BoardRules::Fallbacks& pFallbacks,
                     const Fail& fail) {
  const std::vector<std::u16string>& t = targets.mTargetWordList;
  const std::vector<std::u16string>& draw = InitState::mWordSnapList;
  // An idiom takes four cells: a side of 7 has room for 49 / 4 = 12, while a side of 8 would have
  // room for 16 and is held to 15.
  const size_t capacity = std::min<size_t>(15, static_cast<size_t>(pSide * pSide / 4));
  if (!pFallbacks.mPoorArrangement && (t.size() < 6 || t.size() > capacity)) {
    fail(std::to_string(t.size()) + " idioms, not 6 to " + std::to_string(capacity));
  }
  // The count is capped at what a player must find once the bookkeeping starts.
  const int count = static_cast<int>(t.size());
  const int expected = targets.IsStarted() ? std::min(count, 9) : count;
  // The number to find is compared only while no idiom has been found. With 12 idioms it has to be
  // 12 before the start and 9 after it.
  if (targets.mTargetWordNum != expected && targets.mFoundWordList.empty()) {
    fail(std::to_string(targets.mTargetWordNum) + " idioms to find, not " + std::to_string(expected));
  }
  // Each attempt takes the draw's idioms from the front, so the targets begin with the draw.
  for (size_t i = 0; i < std::min(t.size(), draw.size()); ++i) {
    if (t[i] != draw[i]) fail("idiom " + std::to_string(i) + " is " + U8(t[i]) + ", the draw's is " + U8(draw[i]));
  }
}

// Each idiom in a run of its own; marks the cells the idioms cover and gathers their characters.
void CheckIdiomRuns(const Manager& pManager, const std::vector<std::u16string>& t,
                    std::vector<std::vector<bool>>& covered, std::u16string& targetChars, const Fail& fail) {
  const std::vector<std::u16string>& draw = InitState::mWordSnapList;
  // An idiom may read a second time across cells of other idioms (a character they share
  // lines up with it); its own run is then the one clear of the others, so the idioms with one
  // reading claim their cells first.
  std::vector<std::vector<BoardRules::Placement>> placements(t.size());
  for (size_t i = 0; i < t.size(); ++i) placements[i] = BoardRules::FindPlacements(pManager, t[i]);
  std::vector<size_t> order(t.size());
  for (size_t i = 0; i < t.size(); ++i) order[i] = i;
  // Idioms with 2, 1, 0 and 1 readings are taken in the order 1, 3, 0, 2: the single readings
  // first, each group in list order.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return placements[a].size() == 1 && placements[b].size() != 1; });
  for (size_t i : order) {
    const std::string word = U8(t[i]);
    if (std::count(t.begin(), t.end(), t[i]) != 1) fail(word + " is an idiom more than once");
    if (t[i].size() != 4) fail(word + " has not four characters");
    // Added before the idiom is looked for, so that the filler step knows its characters even when
    // it has no run on the board.
    targetChars += t[i];
    if (placements[i].empty()) {
      fail(word + " is not on the board");
      continue;
    }
    auto clear = [&](const BoardRules::Placement& p) {
      // The marks are indexed by the block's own mX and mY but read back in CheckFillers by place
      // in mBlocks, so the two have to agree.
      return std::none_of(p.mCells.begin(), p.mCells.end(), [&](const Block* b) { return covered[b->mX][b->mY]; });
    };
    auto own = std::find_if(placements[i].begin(), placements[i].end(), clear);
    if (own == placements[i].end()) {
      const Block* b = placements[i].front().mCells.front();
      fail(word + " shares a cell with another idiom, e.g. " + Cell(b->mX, b->mY));
      continue;
    }
    // Here i is the place in the target list, not the turn in which idioms claim cells, so the
    // rule holds for the first target even when others claimed before it.
    if (i == 0 && !own->IsDiagonal()) fail("the first idiom " + word + " is not diagonal");
    for (const Block* b : own->mCells) covered[b->mX][b->mY] = true;
    // Taking only j < i compares a pair once. Idioms past the end of the draw are exempt on either
    // side.
    for (size_t j = 0; j < i && j < draw.size() && i < draw.size(); ++j) {
      if (BoardRules::SameCharNum(t[i], t[j]) > 1) fail(word + " and " + U8(t[j]) + " share more than one character");
    }
  }
}

// The cells no idiom covers: distinct characters of no idiom, spelling no keyword.
void CheckFillers(const Manager& pManager, int pSide, const BoardRules::Fallbacks& pFallbacks, size_t pIdioms,
                  const std::vector<std::vector<bool>>& covered, const std::u16string& targetChars,
                  const Fail& fail) {
  const bool beyondDraw = pIdioms > InitState::mWordSnapList.size();
  std::u16string fillers;
  for (int x = 0; x < pSide; ++x) {
    for (int y = 0; y < pSide; ++y) {
      if (!covered[x][y]) fillers += pManager.mBlocks[x][y]->mWord;
    }
  }
  // On a side of 8, 10 idioms leave 24 fillers. An idiom that claimed no run leaves its cells
  // among the fillers, so it shows up here too: 28 + 40 is not 64.
  if (fillers.size() + 4 * pIdioms != static_cast<size_t>(pSide * pSide)) {
    fail(std::to_string(fillers.size()) + " fillers beside " + std::to_string(pIdioms) + " idioms");
  }
  if (fillers.size() <= static_cast<size_t>(InitState::kRandWordNum) && !beyondDraw) {
    for (size_t i = 0; i < fillers.size(); ++i) {
      const std::string c = U8(fillers.substr(i, 1));
      // A filler used twice is reported twice, once for each cell that holds it.
      if (std::count(fillers.begin(), fillers.end(), fillers[i]) != 1) fail("filler " + c + " is used more than once");
      if (targetChars.find(fillers[i]) != std::u16string::npos) fail("filler " + c + " is also in an idiom");
    }
  }
  if (pFallbacks.mDrawPassed && !beyondDraw && fillers.size() <= static_cast<size_t>(InitState::kRandWordNum)) {
    // The text includes the idioms' characters, so a keyword made partly of those and partly of
    // fillers is caught as well.
    const std::u16string board = BoardRules::BoardText(pManager);
    for (const std::u16string& keyWord : WordFilter::GetWordList()) {
      if (BoardRules::CanSpell(board, keyWord)) fail("the board spells the keyword " + U8(keyWord));
    }
  }
}
}  // namespace

std::vector<std::string> BoardRules::Check(const Manager& pManager, int pSide, const Fallbacks& pFallbacks) {
  std::vector<std::string> broken;
  const Fail fail = [&](std::string pWhat) { broken.push_back(std::move(pWhat)); };
  if (!CheckGrid(pManager, pSide, fail)) return broken;
  if (!pManager.mTargetManager) {
    fail("the board has no idioms");
    return broken;
  }
  const TargetManager& targets = *pManager.mTargetManager;
  CheckIdiomCount(targets, pSide, pFallbacks, fail);
  std::vector<std::vector<bool>> covered(pSide, std::vector<bool>(pSide, false));
  std::u16string targetChars;
  CheckIdiomRuns(pManager, targets.mTargetWordList, covered, targetChars, fail);
  CheckFillers(pManager, pSide, pFallbacks, targets.mTargetWordList.size(), covered, targetChars, fail);
  return broken;
}
