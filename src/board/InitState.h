#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Block;
class Manager;

// The board generator. For each level it draws the word material (up to 15 pairwise
// dissimilar target idioms and 50 filler characters that repeat nothing, all clear of the
// keyword filter, singly and together), creates the cells, hides idioms in straight runs of
// four empty cells in eight directions, forwards or backwards, registering each with the
// target bookkeeping, and fills the rest of the grid with the filler characters. Every random
// choice comes from the shared generator, so a seed reproduces the board.
class InitState {
 public:
  enum class FindDirection : std::int32_t {
    kUp = 1,
    kDown = 2,
    kLeft = 3,
    kRight = 4,
    kLeftUp = 5,
    kRightUp = 6,
    kLeftDown = 7,
    kRightDown = 8,
  };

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

  static void Init(Manager* pManager);
  static void InitWord();
  static bool IsHaveWord(const std::u16string& pWord);
  static std::int32_t GetSameCharNum(const std::u16string& pWord1, const std::u16string& pWord2);
  static bool IsHaveRandWord(const std::u16string& pWord);
  static void ClearList();
  static std::int32_t BlockGetWord(Manager* pManager, std::int32_t pMaxTargetNum);
  static void FindList(int pX, int pY, Manager* pManager, std::vector<Block*>& pList, FindDirection pDirection);
  static void BlockListGetWord(const std::vector<Block*>& pList, const std::u16string& pWord, bool pIsShowTestBox);

  // Working state of the last board; every list is emptied before it is filled.
  static inline std::vector<Block*> mSnapList;
  static inline std::vector<const std::vector<Block*>*> mBlockListGroup;
  static inline std::vector<Block*> mUpList;
  static inline std::vector<Block*> mDownList;
  static inline std::vector<Block*> mLeftList;
  static inline std::vector<Block*> mRightList;
  static inline std::vector<Block*> mLeftUpList;
  static inline std::vector<Block*> mRightUpList;
  static inline std::vector<Block*> mLeftDownList;
  static inline std::vector<Block*> mRightDownList;
  static inline std::vector<std::u16string> mWordList;
  static inline std::vector<std::u16string> mWordSnapList;
  static inline std::vector<std::u16string> mRandWordList;
  static inline std::u16string mAllWord;

 private:
  // The idiom for a run: the draw's next idiom, then random playable ones, until one of
  // pLength characters that is not registered yet comes up. Empty when none does within
  // kMaxTryNum tries, as with a playable list too small to offer one.
  static std::u16string ChooseWord(Manager* pManager, size_t pLength);
};
