/*
 * Keeps the level's target words and the words already found, and judges each released selection.
 * Targets are registered through InitTargetWord before OnStart caps their number and sizes the
 * slots. From then on mTargetWordNum counts what is left to find, and VerifyUserSelectedWord
 * lowers it until the level is won.
 */
#include "play/TargetManager.h"

#include <algorithm>

#include "board/Block.h"
#include "board/Manager.h"
#include "board/WordData_AllWords.h"
#include "frame/LevelControl.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "play/BoxGroup.h"
#include "play/UserSelectWord.h"
#include "records/IdiomBook.h"
#include "toolkit/AddPart.h"

void TargetManager::OnCreate() {
  if (platform::Object* bubble = GetObject()->Find("UserSelectWord")) {
    mUserSelectWord = AddPart(*bubble, std::make_unique<UserSelectWord>(mManager));
  }
}

// The board is built by now, so every target is registered.
void TargetManager::OnStart() {
  if (mTargetWordNum > kMaxTargetToFind) {
    platform::Log::Debug(std::to_string(mTargetWordNum) + " 玩家最多只找9个，多出来的就当是补齐格子的");
    // Only the count is capped; mTargetWordList keeps the surplus words, so GetNotFoundWord can
    // still return one.
    mTargetWordNum = kMaxTargetToFind;
  }
  if (platform::Object* slots = GetObject()->Find("BoxGroup")) {
    mBoxGroup = slots->AddComponent<BoxGroup>();
    mBoxGroup->InitTargetNum(mTargetWordNum, mManager);
  }
}

void TargetManager::ResetData() {
  mTargetWordNum = 0;
  mTargetWordList.clear();
}

bool TargetManager::IsHave(const std::u16string& pWord) const {
  return std::find(mTargetWordList.begin(), mTargetWordList.end(), pWord) != mTargetWordList.end();
}

void TargetManager::InitTargetWord(const std::u16string& pWord) {
  // A word placed twice counts once, since it can be found only once.
  if (IsHave(pWord)) return;
  mTargetWordNum += 1;
  mTargetWordList.push_back(pWord);
}

bool TargetManager::IsFound(const std::u16string& pWord) const {
  return std::find(mFoundWordList.begin(), mFoundWordList.end(), pWord) != mFoundWordList.end();
}

bool TargetManager::IsTargetWord(const std::u16string& pSelectedWord) const {
  // Looks in the whole dictionary, not in mTargetWordList, so an idiom formed by chance is
  // accepted and lowers the count too.
  return WordData_AllWords::IsHave(pSelectedWord);
}

std::u16string TargetManager::GetNotFoundWord() const {
  for (const std::u16string& word : mTargetWordList) {
    if (!IsFound(word)) return word;
  }
  // kNULLWord tells the caller that every registered target has been found.
  return Block::kNULLWord;
}

VerifyType TargetManager::VerifyUserSelectedWord() {
  const std::u16string word = mUserSelectWord ? mUserSelectWord->mWord : std::u16string();
  // A repeat is told apart before the dictionary, so it neither shakes nor counts.
  if (IsFound(word)) return VerifyType::kFound;
  if (!IsTargetWord(word)) {
    if (mUserSelectWord) mUserSelectWord->WordShake();
    return VerifyType::kFalse;
  }
  // Recorded before the verdict returns, so selecting the same word again yields kFound.
  mFoundWordList.push_back(word);
  IdiomBook::Record(word);
  mTargetWordNum -= 1;
  if (mTargetWordNum <= 0) {
    mTargetWordNum = 0;
    // The win is reported before the caller receives kTrue, so the last idiom's capsule and flying
    // characters are handled after this call.
    if (mManager && mManager->mLevel) mManager->mLevel->LoadGameOver(true);
  }
  return VerifyType::kTrue;
}
