#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "board/BoardTargets.h"
#include "platform/Component.h"
#include "platform/Vector3.h"

class BoxGroup;
class Manager;
class UserSelectWord;

// The verdict on a finished selection.
enum class VerifyType : std::int32_t { kFalse = 0, kFound = 1, kTrue = 2 };

// The level's target idioms, the idioms found so far and how many the player still has to
// find. The board generator registers the hidden idioms here; the selection asks it for the
// verdict on every release, and the level is won when the count reaches zero.
class TargetManager : public platform::Component, public BoardTargets {
 public:
  TargetManager() = default;
  // pManager: the board it keeps the targets of, whose level is won when they are found.
  explicit TargetManager(Manager* pManager) : mManager(pManager) {}

  // Players never need more than this many idioms; further targets only fill the board.
  static constexpr std::int32_t kMaxTargetToFind = 9;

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
  // Judges the bubble's word: kFound for an idiom found before, kFalse (and a shake) for a
  // word outside the dictionary, else kTrue: the idiom is counted and may win the level.
  // Any idiom of the dictionary counts, not only the targets.
  VerifyType VerifyUserSelectedWord();

  void OnCreate() override;
  void OnStart() override;

  std::vector<std::u16string> mTargetWordList;
  std::vector<std::u16string> mFoundWordList;
  std::vector<platform::Vector3> mTopPointList;
  std::int32_t mTargetWordNum = 0;
  BoxGroup* mBoxGroup = nullptr;              // the target slots; made when the manager starts
  UserSelectWord* mUserSelectWord = nullptr;  // the selection bubble; made with the manager
  Manager* mManager = nullptr;
};
