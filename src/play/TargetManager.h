#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "board/BoardTargets.h"
#include "platform/Component.h"
#include "platform/Vector3.h"
#include "play/LevelRound.h"

class BoxGroup;
class Manager;
class UserSelectWord;

// The board's part that holds the level's round (the hidden idioms, the found ones, the count
// still to find, the lives): the board generator registers the hidden idioms here, the
// selection has the round judge every release, and the bubble and the slots made here show
// what it decided.
class TargetManager : public platform::Component, public BoardTargets {
 public:
  TargetManager() = default;
  // pManager: the board it keeps the targets of, whose level is won when they are found.
  explicit TargetManager(Manager* pManager);

  // Forgets every registered target and sets the count to 0; the found idioms stay.
  void ResetData() override;
  // Whether pWord is registered as a target.
  bool IsHave(const std::u16string& pWord) const override;
  // Registers a hidden idiom and counts it, unless it is registered already.
  void InitTargetWord(const std::u16string& pWord) override;
  bool IsFound(const std::u16string& pWord) const;
  // Whether pSelectedWord is an idiom of the full dictionary.
  bool IsTargetWord(const std::u16string& pSelectedWord) const;
  // The first target not found yet, or "_" when every target is found.
  std::u16string GetNotFoundWord() const;
  void OnCreate() override;
  void OnStart() override;

  LevelRound mRound;
  // The round's lists and count under the names the rest of the game reads them by.
  std::vector<std::u16string>& mTargetWordList = mRound.mTargets;
  std::vector<std::u16string>& mFoundWordList = mRound.mFound;
  std::int32_t& mTargetWordNum = mRound.mToFind;
  std::vector<platform::Vector3> mTopPointList;
  BoxGroup* mBoxGroup = nullptr;              // the target slots; made when the manager starts
  UserSelectWord* mUserSelectWord = nullptr;  // the selection bubble; made with the manager
  Manager* mManager = nullptr;
};
