/*
 * Turns a released run into a verdict and keeps the counts that decide winning and losing. Targets
 * are registered while the board is built, then the needed count is capped, then runs are judged.
 * Judging changes state, so each released run must pass through it once.
 */
#include "play/LevelRound.h"

#include <algorithm>

#include "board/WordData_AllWords.h"

namespace {
bool Holds(const std::vector<std::u16string>& pList, const std::u16string& pWord) {
  return std::find(pList.begin(), pList.end(), pWord) != pList.end();
}
}  // namespace

LevelRound::LevelRound(const BoardGrid* pGrid, Dictionary pDictionary)
    : mGrid(pGrid), mDictionary(pDictionary ? pDictionary : &WordData_AllWords::IsHave) {}

void LevelRound::ForgetTargets() {
  mToFind = 0;
  mTargets.clear();
}

bool LevelRound::IsTarget(const std::u16string& pWord) const { return Holds(mTargets, pWord); }

void LevelRound::AddTarget(const std::u16string& pWord) {
  // A repeated word leaves both the list and the count unchanged.
  if (IsTarget(pWord)) return;
  mToFind += 1;
  mTargets.push_back(pWord);
}

bool LevelRound::CapToFind() {
  // Only the count is cut: with 12 targets it drops to 9, while all 12 stay available as hints.
  if (mToFind <= kMaxToFind) return false;
  mToFind = kMaxToFind;
  return true;
}

VerifyType LevelRound::Judge(const std::vector<BoardGrid::Cell>& pCells) {
  return JudgeText(mGrid ? mGrid->TextOf(pCells) : std::u16string(), pCells.size());
}

VerifyType LevelRound::JudgeText(const std::u16string& pText, std::size_t pCells) {
  // A repeat is told apart before the dictionary, so it neither counts nor costs.
  if (IsFound(pText)) return VerifyType::kFound;
  if (!IsIdiom(pText)) {
    if (pCells != kFullRun) return VerifyType::kFalse;
    TakeLife();
    return VerifyType::kWrongRun;
  }
  // Any idiom of the dictionary counts, not only the hidden ones.
  mFound.push_back(pText);
  // Idioms found after the count reached 0 are still listed, but the count stays at 0.
  mToFind = std::max(mToFind - 1, 0);
  return VerifyType::kTrue;
}

bool LevelRound::IsFound(const std::u16string& pWord) const { return Holds(mFound, pWord); }

bool LevelRound::IsIdiom(const std::u16string& pWord) const { return mDictionary(pWord); }

std::optional<std::u16string> LevelRound::HintWord() const {
  for (const std::u16string& word : mTargets) {
    if (!IsFound(word)) return word;
  }
  return std::nullopt;
}

void LevelRound::TakeLife() { mLives = std::max(mLives - 1, 0); }
