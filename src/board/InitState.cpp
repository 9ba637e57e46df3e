/*
 * Generates a board by hiding idioms in it and filling the remaining cells with single characters,
 * then hands the result to the manager. InitWord draws idioms and fillers, Arrange places idioms
 * until an attempt hides enough or the attempts run out, and Fill takes the cells left over. They
 * share the drawn lists: placing uses up mWordList, which Arrange restores from mWordSnapList, and
 * Fill uses up mRandWordList. The three therefore have to run in that order, as Generate runs
 * them.
 */
#include "board/InitState.h"

#include <algorithm>
#include <optional>
#include <string>

#include "board/Block.h"
#include "board/BoardTargets.h"
#include "board/Manager.h"
#include "board/WordData.h"
#include "board/WordFilter.h"
#include "frame/GameDefine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Utf.h"

using platform::Log;
using platform::Utf;
using Cell = BoardGrid::Cell;

namespace {
// pSize must be above zero, which BlockGetWord checks first. The result serves as an index, so
// GetRandNum has to leave out its upper bound.
std::int32_t RandIndex(size_t pSize) { return GameDefine::GetRandNum(0, static_cast<std::int32_t>(pSize)); }

size_t FlagIndex(const BoardGrid& pGrid, Cell pCell) {
  return static_cast<size_t>(pCell.mX * pGrid.Side() + pCell.mY);
}
}  // namespace

void InitState::Init(Manager* pManager) {
  Result result = Generate(Manager::kMaxX);
  // Has to come before CreateCells, which reads both the side and the texts from the manager's
  // grid.
  pManager->mGrid.TakeTexts(result.mGrid);
  CreateCells(*pManager);
  if (pManager->mTargets) {
    pManager->mTargets->ResetData();
    for (const HiddenIdiom& idiom : result.mIdioms) pManager->mTargets->InitTargetWord(idiom.mWord);
  }
  pManager->mHiddenIdioms = std::move(result.mIdioms);
  pManager->mFallbacks = result.mFallbacks;
}

void InitState::CreateCells(Manager& pManager) {
  const int side = pManager.mGrid.Side();
  pManager.mBlocks.assign(static_cast<size_t>(side), std::vector<Block*>(static_cast<size_t>(side), nullptr));
  for (int x = 0; x < side; ++x) {
    for (int y = 0; y < side; ++y) {
      // The block keeps a pointer to the manager's grid, so that grid must stay in place while the
      // block lives. A failed spawn leaves null in mBlocks.
      Block* block = Block::Create(x, y, pManager.GetObject(), &pManager.mGrid);
      pManager.mBlocks[static_cast<size_t>(x)][static_cast<size_t>(y)] = block;
      if (block) block->UpdateWord(pManager.mGrid.At({x, y}));
    }
  }
}

InitState::Result InitState::Generate(int pSide) {
  Result result;
  result.mGrid = BoardGrid(pSide);
  InitWord(result.mFallbacks);
  Arrange(result);
  Fill(result);
  return result;
}

void InitState::Arrange(Result& pResult) {
  Fallbacks& fallbacks = pResult.mFallbacks;
  for (int attempt = 1;; ++attempt) {
    fallbacks.mAttempts = attempt;
    const int giveUpsBefore = fallbacks.mIdiomChoiceGaveUp;
    std::int32_t n = BlockGetWord(pResult, kMaxTargetNum);
    // The last permitted attempt stands whatever its count. Before that, the count must exceed
    // kMinTargetNum; merely reaching it leads to another attempt.
    if (attempt == kMaxAttemptNum) {
      Log::Debug("执行 BlockGetWord() 次数过多，退出循环...");
      fallbacks.mPoorArrangement = true;
      break;
    }
    if (n > kMinTargetNum) break;
    // Every attempt hides the same idioms of the draw; only their places change.
    mWordList = mWordSnapList;
    pResult.mIdioms.clear();
    pResult.mGrid.Clear();
    // Only the standing arrangement's give-ups count; a retried attempt's do not stay.
    fallbacks.mIdiomChoiceGaveUp = giveUpsBefore;
    Log::Debug("成语目标个数:  " + std::to_string(n) + " ,  成语个数不足，重新查找，当前查找次数: " +
               std::to_string(attempt));
  }
  // Worked out from the counts alone: 10 hidden against 8 drawn gives 2, and fewer hidden than
  // drawn gives 0.
  fallbacks.mIdiomsBeyondDraw =
      std::max(0, static_cast<int>(pResult.mIdioms.size()) - static_cast<int>(mWordSnapList.size()));
}

void InitState::Fill(Result& pResult) {
  BoardGrid& grid = pResult.mGrid;
  for (int x = 0; x < grid.Side(); ++x) {
    for (int y = 0; y < grid.Side(); ++y) {
      if (!grid.IsEmpty({x, y})) continue;
      if (!mRandWordList.empty()) {
        grid.Set({x, y}, mRandWordList.front());
        mRandWordList.erase(mRandWordList.begin());
      } else if (std::optional<std::u16string> c = WordData::GetOneRandWord()) {
        grid.Set({x, y}, *c);
        ++pResult.mFallbacks.mFillersBeyondDraw;
      }
      // Without a playable list there is no character to give: the cell stays empty.
    }
  }
}

void InitState::InitWord() {
  Fallbacks ignored;
  InitWord(ignored);
}

// A draw starts from empty lists and allows kMaxTryNum tries for a slot; when they run out, the
// slot stays unfilled and is counted.
void InitState::InitWord(Fallbacks& pFallbacks) {
  for (int draw = 0; draw < kMaxDrawNum; ++draw) {
    pFallbacks.mDraws = draw + 1;
    mWordList.clear();
    mWordSnapList.clear();
    mRandWordList.clear();
    mAllWord.clear();

    for (int slot = 0; slot < kTargetWordNum; ++slot) {
      for (int tryNum = 0; tryNum < kMaxTryNum; ++tryNum) {
        std::u16string word = WordData::GetTargetWord(kWordLength).value_or(std::u16string());
        if (word.empty() || IsHaveWord(word) || !WordFilter::IsWordAble(word)) continue;
        mWordSnapList.push_back(word);
        mWordList.push_back(word);
        mAllWord += word;
        break;
      }
    }

    for (int slot = 0; slot < kRandWordNum; ++slot) {
      for (int tryNum = 0; tryNum < kMaxTryNum; ++tryNum) {
        std::u16string c = WordData::GetOneRandWord().value_or(std::u16string());
        // mAllWord already holds the idioms and the fillers accepted so far, so a filler that
        // repeats one of their characters is rejected.
        if (c.empty() || IsHaveRandWord(c) || !WordFilter::IsSingleWordAble(c) || !WordFilter::IsWordAble(c)) continue;
        mAllWord += c;
        mRandWordList.push_back(c);
        break;
      }
    }
    pFallbacks.mEmptyTargetSlots = kTargetWordNum - static_cast<int>(mWordSnapList.size());
    pFallbacks.mEmptyFillerSlots = kRandWordNum - static_cast<int>(mRandWordList.size());

    // Entries that pass alone may still form a keyword where two meet, so the joined text is
    // checked as well.
    if (WordFilter::IsWordAble(mAllWord)) {
      Log::Debug("合规: " + Utf::ToUtf8(mAllWord) + "    长度: " + std::to_string(mAllWord.size()));
      pFallbacks.mDrawPassed = true;
      return;
    }
  }
  // Every draw could spell a keyword as a whole: the last one stands.
  pFallbacks.mDrawPassed = false;
}

bool InitState::IsHaveWord(const std::u16string& pWord) {
  for (const std::u16string& word : mWordList) {
    if (word == pWord || GetSameCharNum(word, pWord) >= kSameCharLimit) return true;
  }
  return false;
}

// Counts matching pairs, not distinct characters: "AAB" against "AC" gives 2, because both As
// match the one A.
std::int32_t InitState::GetSameCharNum(const std::u16string& pWord1, const std::u16string& pWord2) {
  std::int32_t num = 0;
  for (char16_t a : pWord1) {
    for (char16_t b : pWord2) {
      if (a == b) ++num;
    }
  }
  return num;
}

bool InitState::IsHaveRandWord(const std::u16string& pWord) {
  if (mAllWord.empty() || pWord.empty()) return false;
  return mAllWord.find(pWord[0]) != std::u16string::npos;
}

// mBlockListGroup holds pointers into mDirectionLists, so both are emptied together; a pointer
// left over would name a list refilled for the next seed, perhaps too short for an idiom.
void InitState::ClearList() {
  mBlockListGroup.clear();
  for (std::vector<Cell>& list : mDirectionLists) list.clear();
}

// Picks a random empty cell as seed, gathers the open runs from it and writes an idiom into one of
// them. It ends when pMaxTargetNum idioms are placed, no unused seed is left, ChooseWord gives up
// or the picks run out, and returns the number placed.
std::int32_t InitState::BlockGetWord(Result& pResult, std::int32_t pMaxTargetNum) {
  BoardGrid& grid = pResult.mGrid;
  mSeedFlags.assign(static_cast<size_t>(grid.Side() * grid.Side()), false);
  std::int32_t placed = 0;
  for (int pick = 0; pick < kMaxSeedPickNum; ++pick) {
    mSnapList.clear();
    for (int x = 0; x < grid.Side(); ++x) {
      for (int y = 0; y < grid.Side(); ++y) {
        if (grid.IsEmpty({x, y}) && !mSeedFlags[FlagIndex(grid, {x, y})]) mSnapList.push_back({x, y});
      }
    }
    if (mSnapList.empty()) return placed;

    const Cell seed = mSnapList[static_cast<size_t>(RandIndex(mSnapList.size()))];
    // Flagged whether or not a run is found, so a blocked seed is not drawn again in this attempt.
    mSeedFlags[FlagIndex(grid, seed)] = true;
    ClearList();
    // The first idiom of an attempt lies on a diagonal; later ones in any direction.
    for (FindDirection direction : BoardGrid::kDirections) {
      // Tied to the first pick, not to the first idiom placed: if that seed has no open diagonal,
      // the next pick may take any direction.
      if (pick == 0 && !BoardGrid::IsDiagonal(direction)) continue;
      FindList(grid, seed, mDirectionLists[static_cast<size_t>(direction) - 1], direction);
    }
    if (mBlockListGroup.empty()) continue;

    const std::vector<Cell>& run = *mBlockListGroup[static_cast<size_t>(RandIndex(mBlockListGroup.size()))];
    std::u16string word = ChooseWord(pResult, run.size());
    if (word.empty()) {
      Log::RoutineError("找不到未登记的" + std::to_string(run.size()) + "字成语, 已尝试 " +
                        std::to_string(kMaxTryNum) + " 次, 本次只放置了 " + std::to_string(placed) + " 个成语");
      ++pResult.mFallbacks.mIdiomChoiceGaveUp;
      return placed;
    }
    BlockListGetWord(grid, run, word, false);
    // The idiom may read from the far end of its run back to the seed.
    std::vector<Cell> cells = run;
    // BlockListGetWord does not report which way it wrote. "ABCD" written backwards reads "DCBA"
    // along the run, so the cells are reversed to follow the idiom's own order.
    if (grid.TextOf(cells) != word) std::reverse(cells.begin(), cells.end());
    pResult.mIdioms.push_back({word, std::move(cells)});
    placed += 1;
    if (placed >= pMaxTargetNum) break;
  }
  return placed;
}

// Uses up the drawn idioms first, then asks WordData. A rejected idiom is already off mWordList
// and does not return in this attempt. An empty answer fails the length test and costs a try; an
// empty return means the tries ran out.
std::u16string InitState::ChooseWord(const Result& pResult, size_t pLength) {
  const auto hidden = [&](const std::u16string& pWord) {
    return std::any_of(pResult.mIdioms.begin(), pResult.mIdioms.end(),
                       [&](const HiddenIdiom& pIdiom) { return pIdiom.mWord == pWord; });
  };
  for (int tryNum = 0; tryNum < kMaxTryNum; ++tryNum) {
    std::u16string word;
    if (!mWordList.empty()) {
      word = mWordList.front();
      mWordList.erase(mWordList.begin());
    } else {
      word = WordData::GetTargetWord(static_cast<std::int32_t>(pLength)).value_or(std::u16string());
    }
    if (hidden(word)) continue;
    if (word.size() != pLength) continue;
    return word;
  }
  return {};
}

// pList must arrive empty, as ClearList leaves it. A run cut short by the edge or a placed
// character stays in pList but is not offered to BlockGetWord.
void InitState::FindList(const BoardGrid& pGrid, Cell pSeed, std::vector<Cell>& pList, FindDirection pDirection) {
  for (Cell cell : pGrid.Run(pSeed, pDirection, kWordLength)) {
    if (!pGrid.IsEmpty(cell)) break;
    pList.push_back(cell);
  }
  if (pList.size() == static_cast<size_t>(kWordLength)) mBlockListGroup.push_back(&pList);
}

void InitState::BlockListGetWord(BoardGrid& pGrid, const std::vector<Cell>& pList, const std::u16string& pWord,
                                 bool pIsShowTestBox) {
  (void)pIsShowTestBox;
  if (pList.empty() || pList.size() != pWord.size()) {
    Log::Error("严重错误,单词字母个数与框的个数不相同, 词语为: " + Utf::ToUtf8(pWord) + "   长度为: " +
               std::to_string(pWord.size()));
    return;
  }
  const size_t last = pList.size() - 1;
  const bool forwards = GameDefine::GetRandNum(0, 2) == 0;
  // For "ABCD" last is 3, so backwards the seed gets D and the far end gets A.
  for (size_t k = 0; k < pList.size(); ++k) {
    // Backwards the idiom reads from the far end of the run towards the seed.
    char16_t c = forwards ? pWord[k] : pWord[last - k];
    pGrid.Set(pList[k], GameDefine::CharToString(c));
  }
}
