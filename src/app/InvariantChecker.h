#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "frame/GameEnums.h"

// The game's promises, checked after every frame from what the game holds: each new board
// keeps the generator's rules, lives stay within 0 to 10 and never come back in a level, found
// idioms are never forgotten, the game state moves only along its allowed steps, the records
// grow only by winning the highest level reached (or by another copy of the game on the same
// store), and the total score and the title follow from the records.
class InvariantChecker {
 public:
  InvariantChecker();

  // False, with the first broken promise in GetViolation(), when this frame breaks one.
  bool Check();
  const std::string& GetViolation() const { return mViolation; }

  // Levels decided since the start, won or lost, per difficulty (index 0 for the easiest).
  int GetDecided() const { return mDecided; }
  // Levels that have started since the start (a new board on screen).
  int GetStarted() const { return mStarted; }
  const std::array<int, 3>& GetWon() const { return mWon; }
  const std::array<int, 3>& GetLost() const { return mLost; }
  const std::array<std::int32_t, 3>& GetRecords() const { return mRecords; }
  std::int64_t GetScore() const { return mScore; }
  const std::string& GetTitle() const { return mTitle; }

  // The title a total score earns, in simplified or traditional script.
  static std::string TitleOf(std::int64_t pScore, bool pSimplified);

 private:
  bool Fail(std::string pWhat);
  bool CheckScene();
  bool CheckProgress(bool pDecidedNow);

  bool mFirst = true;
  GameState mState = GameState::kInMenu;
  int mScene = -1;
  bool mBoardChecked = false;
  int mLives = 10;
  std::size_t mFound = 0;
  int mDecided = 0;
  int mStarted = 0;
  std::array<int, 3> mWon{};
  std::array<int, 3> mLost{};
  std::array<std::int32_t, 3> mRecords{};
  long mOutsideChanges = 0;  // of the store, when the records were last checked
  std::int64_t mScore = 0;
  std::string mTitle;
  std::string mViolation;
};
