/*
 * Puts the level's round to work on the board: queries and registrations go straight to mRound,
 * which holds the only copy of the targets. Targets must be registered before OnStart, which caps
 * the count and then builds the slots from it.
 */
#include "play/TargetManager.h"

#include "board/Block.h"
#include "board/Manager.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "play/BoxGroup.h"
#include "play/UserSelectWord.h"
#include "toolkit/AddPart.h"

// mRound is declared before mManager and so is built first, which is why its grid comes from the
// parameter; without a board it gets null.
TargetManager::TargetManager(Manager* pManager)
    : mRound(pManager ? &pManager->mGrid : nullptr), mManager(pManager) {}

void TargetManager::OnCreate() {
  if (platform::Object* bubble = GetObject()->Find("UserSelectWord")) {
    mUserSelectWord = AddPart(*bubble, std::make_unique<UserSelectWord>(mManager));
  }
}

// The board is built by now, so every target is registered.
void TargetManager::OnStart() {
  // Taken before CapToFind, which may lower mToFind, so that the log shows the full count.
  const std::int32_t hidden = mRound.mToFind;
  if (mRound.CapToFind()) platform::Log::Debug(std::to_string(hidden) + " 玩家最多只找9个，多出来的就当是补齐格子的");
  if (platform::Object* slots = GetObject()->Find("BoxGroup")) {
    mBoxGroup = slots->AddComponent<BoxGroup>();
    mBoxGroup->InitTargetNum(mRound.mToFind, mManager);
  }
}

void TargetManager::ResetData() { mRound.ForgetTargets(); }

bool TargetManager::IsHave(const std::u16string& pWord) const { return mRound.IsTarget(pWord); }

void TargetManager::InitTargetWord(const std::u16string& pWord) { mRound.AddTarget(pWord); }

bool TargetManager::IsFound(const std::u16string& pWord) const { return mRound.IsFound(pWord); }

bool TargetManager::IsTargetWord(const std::u16string& pSelectedWord) const { return mRound.IsIdiom(pSelectedWord); }

std::u16string TargetManager::GetNotFoundWord() const { return mRound.HintWord().value_or(Block::kNULLWord); }
