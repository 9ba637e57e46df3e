#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardGrid.h"

// The verdict on a released run: kFalse a word of no idiom shorter than a full run, kFound an
// idiom found before in this level, kTrue an idiom found now, kWrongRun four cells that spell
// no idiom.
enum class VerifyType : std::int32_t { kFalse = 0, kFound = 1, kTrue = 2, kWrongRun = 3 };

// One level's rules, with nothing of the screen in it: the idioms hidden on the board, the
// ones found so far, how many the player still has to find, the lives left, and which idiom
// a hint shows. It reads the characters of a run from the board's grid. The board's components
// show what the round decides.
class LevelRound {
 public:
  // Whether a word is an idiom of the dictionary.
  using Dictionary = bool (*)(const std::u16string& pWord);

  static constexpr std::int32_t kLives = 10;
  // Players never need more than this many idioms; further targets only fill the board.
  static constexpr std::int32_t kMaxToFind = 9;
  // A wrong run of this many cells costs a life; a shorter one is a mere try.
  static constexpr std::size_t kFullRun = 4;

  // pGrid: the board whose runs it judges (none: every run reads as no text); pDictionary: the
  // idioms a run may spell, the game's full dictionary unless given.
  explicit LevelRound(const BoardGrid* pGrid = nullptr, Dictionary pDictionary = nullptr);

  // While the board is built: the generator starts over, asks and registers hidden idioms.
  void ForgetTargets();
  bool IsTarget(const std::u16string& pWord) const;
  void AddTarget(const std::u16string& pWord);
  // The board is built: at most kMaxToFind idioms are needed. Returns whether it cut the count.
  bool CapToFind();

  // Judges a released run, its cells first cell first, and applies the verdict: a new idiom is
  // found and counted, a wrong full run costs a life.
  VerifyType Judge(const std::vector<BoardGrid::Cell>& pCells);

  bool IsFound(const std::u16string& pWord) const;
  bool IsIdiom(const std::u16string& pWord) const;
  // The first hidden idiom not found yet; idioms found off the list never become hints.
  std::optional<std::u16string> HintWord() const;
  // Every idiom needed is found.
  bool IsWon() const { return mToFind <= 0; }
  // Every life is gone.
  bool IsLost() const { return mLives <= 0; }
  // One life less, never below none.
  void TakeLife();

  std::vector<std::u16string> mTargets;  // hidden on the board, in the order placed
  std::vector<std::u16string> mFound;    // in the order found
  std::int32_t mToFind = 0;              // idioms still needed to win
  std::int32_t mLives = kLives;

 private:
  VerifyType JudgeText(const std::u16string& pText, std::size_t pCells);

  const BoardGrid* mGrid;
  Dictionary mDictionary;
};
