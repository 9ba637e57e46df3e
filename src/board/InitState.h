#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/BoardGrid.h"

class Manager;

// The board generator. For each level it draws the word material (up to 15 pairwise
// dissimilar target idioms and 50 filler characters that repeat nothing, all clear of the
// keyword filter, singly and together), hides idioms in straight runs of four empty cells in
// eight directions, forwards or backwards, and fills the rest of the grid with the filler
// characters. It returns the grid, the idioms with their cells and every fallback it took;
// Init shows that result on a board. Every random choice comes from the shared generator, so
// a seed reproduces the board.
class InitState {
 public:
  using Cell = BoardGrid::Cell;
  using FindDirection = BoardGrid::Direction;

  static constexpr int kMaxDrawNum = 1000;
  static constexpr int kTargetWordNum = 15;
  static constexpr int kRandWordNum = 50;
  static constexpr int kMaxTryNum = 10000;
  static constexpr int kWordLength = 4;
  static constexpr int kSameCharLimit = 2;
  static constexpr int kMaxSeedPickNum = 50;
  static constexpr int kMaxTargetNum = 15;
  static constexpr int kMinTargetNum = 5;  // an arrangement needs more than this
  static constexpr int kMaxAttemptNum = 50;

  // An idiom the board hides, with its cells in reading order (the first character first).
  struct HiddenIdiom {
    std::u16string mWord;
    std::vector<Cell> mCells;
  };
  // The ways a board may fall short of the generator's promises, each taken only when the
  // limits above run out; a board without any keeps every promise.
  struct Fallbacks {
    // Draws of material made; all kMaxDrawNum without one clear of the keyword filter as a
    // whole leaves mDrawPassed false, and the last draw stands.
    int mDraws = 0;
    bool mDrawPassed = true;
    // Target and filler slots of the standing draw left empty after kMaxTryNum tries each.
    int mEmptyTargetSlots = 0;
    int mEmptyFillerSlots = 0;
    // Arrangement attempts made; the kMaxAttemptNum-th stands whatever it hid.
    int mAttempts = 0;
    bool mPoorArrangement = false;
    // Idioms of the standing arrangement taken from the playable list once the draw's were
    // used up, without the similarity and keyword tests.
    int mIdiomsBeyondDraw = 0;
    // Attempts that stopped early because no fresh idiom of a run's length came up.
    int mIdiomChoiceGaveUp = 0;
    // Cells filled with fresh characters once the draw's fillers were used up, without the
    // uniqueness and keyword tests.
    int mFillersBeyondDraw = 0;
  };
  struct Result {
    BoardGrid mGrid;
    std::vector<HiddenIdiom> mIdioms;  // in the order they were hidden
    Fallbacks mFallbacks;
  };

  // Generates the board of the board controller pManager (kMaxX cells a side), creates its
  // cells showing it and registers the hidden idioms with its target bookkeeping.
  static void Init(Manager* pManager);
  // Generates a board of pSide cells a side.
  static Result Generate(int pSide);
  static void InitWord();
  // The same, counting the draws and the slots left empty into pFallbacks.
  static void InitWord(Fallbacks& pFallbacks);
  static bool IsHaveWord(const std::u16string& pWord);
  static std::int32_t GetSameCharNum(const std::u16string& pWord1, const std::u16string& pWord2);
  static bool IsHaveRandWord(const std::u16string& pWord);
  static void ClearList();
  // One arrangement attempt on pResult's empty grid: returns the number of idioms hidden.
  static std::int32_t BlockGetWord(Result& pResult, std::int32_t pMaxTargetNum);
  static void FindList(const BoardGrid& pGrid, Cell pSeed, std::vector<Cell>& pList, FindDirection pDirection);
  static void BlockListGetWord(BoardGrid& pGrid, const std::vector<Cell>& pList, const std::u16string& pWord,
                               bool pIsShowTestBox);

  // Working state of the last board; every list is emptied before it is filled.
  static inline std::vector<Cell> mSnapList;
  static inline std::vector<const std::vector<Cell>*> mBlockListGroup;
  // The run being collected in each direction, by the direction's value less one.
  static inline std::array<std::vector<Cell>, 8> mDirectionLists;
  static inline std::vector<std::u16string> mWordList;
  static inline std::vector<std::u16string> mWordSnapList;
  static inline std::vector<std::u16string> mRandWordList;
  static inline std::u16string mAllWord;
  // The seed cells already picked in the current attempt, [x * side + y].
  static inline std::vector<bool> mSeedFlags;

 private:
  // The idiom for a run: the draw's next idiom, then random playable ones, until one of
  // pLength characters that is not hidden yet comes up. Empty when none does within
  // kMaxTryNum tries, as with a playable list too small to offer one.
  static std::u16string ChooseWord(const Result& pResult, size_t pLength);
  // Hides idioms until an arrangement stands.
  static void Arrange(Result& pResult);
  // Fills every empty cell with a filler character.
  static void Fill(Result& pResult);
  // Creates pManager's cells, each showing its character of pManager's grid.
  static void CreateCells(Manager& pManager);
};
