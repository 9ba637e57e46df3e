#pragma once
#include <string>

#include "platform/TweenHandle.h"
#include "platform/Vector3.h"
#include "toolkit/A_Touch.h"

namespace platform {
class Object;
class Text;
}  // namespace platform
class BoardGrid;

// One cell of the board: shows the character of its grid position. Cells are hit tested by
// the grid's arithmetic: a cell keeps the touch base's polling but does not act on what it
// reports.
class Block : public A_Touch {
 public:
  // The mark of an empty cell; never a character of the board.
  static inline const std::u16string kNULLWord = u"_";

  // Spawns a cell from "Prefab_Word" under parent (the board controller's object), at the
  // centre of grid position (x, y) of pGrid, the grid it shows.
  static Block* Create(int x, int y, platform::Object* parent, BoardGrid* pGrid);
  void Init(int x, int y);
  // Gives the cell, and its place in the grid, its character. Emptying it (kNULLWord) leaves
  // what it showed on screen.
  void UpdateWord(const std::u16string& pWord);
  // The cell's short pop, as it joins a selection.
  void WordScale();
  // The same pop, for a cell of a newly found idiom.
  void VerifyTrueAndFly();
  // Whether a canvas point lies on the cell, edges included.
  bool IsInBlock(const platform::Vector3& pPoint) const;
  // Sizes "Word" and "Box" to the board's cell and scales the template's font with it.
  void InitSize();
  void KillTween();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  int mX = 0;
  int mY = 0;
  std::u16string mWord = kNULLWord;
  platform::Object* mWordObj = nullptr;
  platform::Text* mWordText = nullptr;
  platform::Object* mTestBoxObj = nullptr;
  platform::TweenHandle mScaleTween;
  BoardGrid* mGrid = nullptr;  // the grid the cell shows, the board's

 private:
  // The side of a cell of the grid; 0 without one.
  float CellSize() const;
};
