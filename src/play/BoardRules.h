#pragma once
#include <string>
#include <vector>

#include "board/InitState.h"

class Block;
class Manager;

// What a generated board promises, read back from its cells independently of how it was made:
// each idiom in a straight run of its own, the first one diagonal, no shared cells,
// distinct fillers, and no keyword spelled by the board's characters. The generator's
// fallbacks (a poor last arrangement, a draw that never passed the keyword test, idioms beyond
// the draw) relax only what they touch.
class BoardRules {
 public:
  struct Placement {
    std::vector<Block*> mCells;  // in reading order
    int mDx = 0;
    int mDy = 0;
    bool IsDiagonal() const { return mDx != 0 && mDy != 0; }
  };
  // Which fallbacks the generator took, as it reports them.
  using Fallbacks = InitState::Fallbacks;

  // Every straight run of cells that reads pWord from its first cell on; a run read the same
  // in both senses (a palindrome) counts once.
  static std::vector<Placement> FindPlacements(const Manager& pManager, const std::u16string& pWord);
  // The characters of the whole board, column by column.
  static std::u16string BoardText(const Manager& pManager);
  // Whether every character of pKeyWord occurs in pText at least as often as in the keyword.
  static bool CanSpell(const std::u16string& pText, const std::u16string& pKeyWord);
  // The number of pairs of equal characters, one from each word.
  static int SameCharNum(const std::u16string& a, const std::u16string& b);
  // Every rule the board of pManager (pSide cells a side) breaks, one line each; empty when it
  // keeps them all.
  static std::vector<std::string> Check(const Manager& pManager, int pSide, const Fallbacks& pFallbacks);
};
