#include "board/InitState.h"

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

namespace {
struct Step {
  int mX;
  int mY;
};

Step StepOf(InitState::FindDirection pDirection) {
  switch (pDirection) {
    case InitState::FindDirection::kUp: return {0, 1};
    case InitState::FindDirection::kDown: return {0, -1};
    case InitState::FindDirection::kLeft: return {-1, 0};
    case InitState::FindDirection::kRight: return {1, 0};
    case InitState::FindDirection::kLeftUp: return {-1, 1};
    case InitState::FindDirection::kRightUp: return {1, 1};
    case InitState::FindDirection::kLeftDown: return {-1, -1};
    case InitState::FindDirection::kRightDown: return {1, -1};
  }
  return {0, 0};
}

std::int32_t RandIndex(size_t pSize) { return GameDefine::GetRandNum(0, static_cast<std::int32_t>(pSize)); }
}  // namespace

void InitState::Init(Manager* pManager) {
  InitWord();

  const int maxX = Manager::kMaxX;
  const int maxY = Manager::kMaxY;
  pManager->mBlocks.assign(static_cast<size_t>(maxX), std::vector<Block*>(static_cast<size_t>(maxY), nullptr));
  for (int x = 0; x < maxX; ++x) {
    for (int y = 0; y < maxY; ++y) {
      pManager->mBlocks[static_cast<size_t>(x)][static_cast<size_t>(y)] = Block::Create(x, y, pManager->GetObject());
    }
  }

  for (int attempt = 1;; ++attempt) {
    std::int32_t n = BlockGetWord(pManager, kMaxTargetNum);
    if (attempt == kMaxAttemptNum) {
      Log::Debug("执行 BlockGetWord() 次数过多，退出循环...");
      break;
    }
    if (n > kMinTargetNum) break;
    // Every attempt hides the same idioms of the draw; only their places change.
    mWordList = mWordSnapList;
    if (pManager->mTargets) pManager->mTargets->ResetData();
    for (auto& column : pManager->mBlocks) {
      for (Block* block : column) {
        if (!block) continue;
        block->UpdateWord(Block::kNULLWord);
        block->mIsHaveFlag = false;
      }
    }
    Log::Debug("成语目标个数:  " + std::to_string(n) + " ,  成语个数不足，重新查找，当前查找次数: " +
               std::to_string(attempt));
  }

  for (auto& column : pManager->mBlocks) {
    for (Block* block : column) {
      if (!block || block->mWord != Block::kNULLWord) continue;
      if (!mRandWordList.empty()) {
        block->UpdateWord(mRandWordList.front());
        mRandWordList.erase(mRandWordList.begin());
      } else {
        block->UpdateWord(WordData::GetOneRandWord());
      }
    }
  }
}

void InitState::InitWord() {
  for (int draw = 0; draw < kMaxDrawNum; ++draw) {
    mWordList.clear();
    mWordSnapList.clear();
    mRandWordList.clear();
    mAllWord.clear();

    for (int slot = 0; slot < kTargetWordNum; ++slot) {
      for (int tryNum = 0; tryNum < kMaxTryNum; ++tryNum) {
        std::u16string word = WordData::GetTargetWord(kWordLength);
        if (IsHaveWord(word) || !WordFilter::IsWordAble(word)) continue;
        mWordSnapList.push_back(word);
        mWordList.push_back(word);
        mAllWord += word;
        break;
      }
    }

    for (int slot = 0; slot < kRandWordNum; ++slot) {
      for (int tryNum = 0; tryNum < kMaxTryNum; ++tryNum) {
        std::u16string c = WordData::GetOneRandWord();
        if (IsHaveRandWord(c) || !WordFilter::IsSingleWordAble(c) || !WordFilter::IsWordAble(c)) continue;
        mAllWord += c;
        mRandWordList.push_back(c);
        break;
      }
    }

    if (WordFilter::IsWordAble(mAllWord)) {
      Log::Debug("合规: " + Utf::ToUtf8(mAllWord) + "    长度: " + std::to_string(mAllWord.size()));
      return;
    }
  }
  // Every draw could spell a keyword as a whole: the last one stands.
}

bool InitState::IsHaveWord(const std::u16string& pWord) {
  for (const std::u16string& word : mWordList) {
    if (word == pWord || GetSameCharNum(word, pWord) >= kSameCharLimit) return true;
  }
  return false;
}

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

void InitState::ClearList() {
  mBlockListGroup.clear();
  mUpList.clear();
  mDownList.clear();
  mLeftList.clear();
  mRightList.clear();
  mLeftUpList.clear();
  mRightUpList.clear();
  mLeftDownList.clear();
  mRightDownList.clear();
}

std::int32_t InitState::BlockGetWord(Manager* pManager, std::int32_t pMaxTargetNum) {
  std::int32_t placed = 0;
  for (int pick = 0; pick < kMaxSeedPickNum; ++pick) {
    mSnapList.clear();
    for (auto& column : pManager->mBlocks) {
      for (Block* block : column) {
        if (block && block->mWord == Block::kNULLWord && !block->mIsHaveFlag) mSnapList.push_back(block);
      }
    }
    if (mSnapList.empty()) return placed;

    Block* seed = mSnapList[static_cast<size_t>(RandIndex(mSnapList.size()))];
    seed->mIsHaveFlag = true;
    ClearList();

    // The first idiom of an attempt lies on a diagonal; later ones in any direction.
    if (pick != 0) {
      FindList(seed->mX, seed->mY, pManager, mUpList, FindDirection::kUp);
      FindList(seed->mX, seed->mY, pManager, mDownList, FindDirection::kDown);
      FindList(seed->mX, seed->mY, pManager, mLeftList, FindDirection::kLeft);
      FindList(seed->mX, seed->mY, pManager, mRightList, FindDirection::kRight);
    }
    FindList(seed->mX, seed->mY, pManager, mLeftUpList, FindDirection::kLeftUp);
    FindList(seed->mX, seed->mY, pManager, mRightUpList, FindDirection::kRightUp);
    FindList(seed->mX, seed->mY, pManager, mLeftDownList, FindDirection::kLeftDown);
    FindList(seed->mX, seed->mY, pManager, mRightDownList, FindDirection::kRightDown);
    if (mBlockListGroup.empty()) continue;

    const std::vector<Block*>& run = *mBlockListGroup[static_cast<size_t>(RandIndex(mBlockListGroup.size()))];
    std::u16string word = ChooseWord(pManager, run.size());
    if (word.empty()) {
      Log::RoutineError("找不到未登记的" + std::to_string(run.size()) + "字成语, 已尝试 " +
                        std::to_string(kMaxTryNum) + " 次, 本次只放置了 " + std::to_string(placed) + " 个成语");
      return placed;
    }
    if (pManager->mTargets) pManager->mTargets->InitTargetWord(word);
    BlockListGetWord(run, word, false);
    placed += 1;
    if (placed >= pMaxTargetNum) break;
  }
  return placed;
}

std::u16string InitState::ChooseWord(Manager* pManager, size_t pLength) {
  for (int tryNum = 0; tryNum < kMaxTryNum; ++tryNum) {
    std::u16string word;
    if (!mWordList.empty()) {
      word = mWordList.front();
      mWordList.erase(mWordList.begin());
    } else {
      word = WordData::GetTargetWord(static_cast<std::int32_t>(pLength));
    }
    if (pManager->mTargets && pManager->mTargets->IsHave(word)) continue;
    if (word.size() != pLength) continue;
    return word;
  }
  return {};
}

void InitState::FindList(int pX, int pY, Manager* pManager, std::vector<Block*>& pList, FindDirection pDirection) {
  const Step step = StepOf(pDirection);
  int x = pX;
  int y = pY;
  while (Manager::IsXYLegal(x, y) && pList.size() < static_cast<size_t>(kWordLength)) {
    Block* block = pManager->mBlocks[static_cast<size_t>(x)][static_cast<size_t>(y)];
    if (!block || block->mWord != Block::kNULLWord) break;
    pList.push_back(block);
    x += step.mX;
    y += step.mY;
  }
  if (pList.size() == static_cast<size_t>(kWordLength)) mBlockListGroup.push_back(&pList);
}

void InitState::BlockListGetWord(const std::vector<Block*>& pList, const std::u16string& pWord, bool pIsShowTestBox) {
  if (pList.empty() || pList.size() != pWord.size()) {
    Log::Error("严重错误,单词字母个数与框的个数不相同, 词语为: " + Utf::ToUtf8(pWord) + "   长度为: " +
               std::to_string(pWord.size()));
    return;
  }
  const size_t last = pList.size() - 1;
  const bool forwards = GameDefine::GetRandNum(0, 2) == 0;
  for (size_t k = 0; k < pList.size(); ++k) {
    // Backwards the idiom reads from the far end of the run towards the seed.
    char16_t c = forwards ? pWord[k] : pWord[last - k];
    if (pList[k]) pList[k]->UpdateWord(GameDefine::CharToString(c));
  }
}
