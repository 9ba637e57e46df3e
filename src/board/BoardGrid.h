#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vector3.h"

// The board as plain data: a square of cells, each holding a one-character text (kEmpty while
// nothing is placed there), the eight directions a run may take, and where the grid lies on
// the canvas. Column x grows to the right and row y upwards, from (0, 0) at the bottom left.
// Everything that walks the board (the generator, the selection, the hint, the bot, the
// checks) walks it here, and a canvas point finds its cell by arithmetic.
class BoardGrid {
 public:
  struct Cell {
    int mX = 0;
    int mY = 0;
    bool operator==(const Cell&) const = default;
  };

  enum class Direction : std::int32_t {
    kUp = 1,
    kDown = 2,
    kLeft = 3,
    kRight = 4,
    kLeftUp = 5,
    kRightUp = 6,
    kLeftDown = 7,
    kRightDown = 8,
  };
  struct Step {
    int mDx = 0;
    int mDy = 0;
  };
  // The directions in the order of their values: the order the generator tries them in.
  static constexpr std::array<Direction, 8> kDirections = {
      Direction::kUp,     Direction::kDown,    Direction::kLeft,     Direction::kRight,
      Direction::kLeftUp, Direction::kRightUp, Direction::kLeftDown, Direction::kRightDown};
  // The same directions counter-clockwise from the right: the order a drag is snapped in, so
  // a drag on a border between two goes to the first, and the order the hint searches.
  static constexpr std::array<Direction, 8> kTurningOrder = {
      Direction::kRight, Direction::kRightUp,  Direction::kUp,   Direction::kLeftUp,
      Direction::kLeft,  Direction::kLeftDown, Direction::kDown, Direction::kRightDown};
  static Step StepOf(Direction pDirection);
  // The direction of a grid step; none for a step that is none of the eight.
  static std::optional<Direction> DirectionOf(Step pStep);
  static bool IsDiagonal(Direction pDirection);

  // The text of a cell where nothing is placed.
  static inline const std::u16string kEmpty = u"_";

  // Where the grid lies on the canvas: the bottom-left corner of cell (0, 0) and a cell's side.
  struct Layout {
    platform::Vector3 mLeftBottom;
    float mCellSize = 32.0f;
  };

  BoardGrid() = default;
  // pSide cells a side, every one empty.
  explicit BoardGrid(int pSide);
  BoardGrid(int pSide, const Layout& pLayout);

  int Side() const { return mSide; }
  bool Contains(int x, int y) const { return x >= 0 && x < mSide && y >= 0 && y < mSide; }
  bool Contains(Cell pCell) const { return Contains(pCell.mX, pCell.mY); }
  const std::u16string& At(Cell pCell) const { return mTexts[Index(pCell)]; }
  void Set(Cell pCell, std::u16string pText) { mTexts[Index(pCell)] = std::move(pText); }
  bool IsEmpty(Cell pCell) const { return At(pCell) == kEmpty; }
  // Every cell empty again.
  void Clear();
  // Takes the texts of pOther, a grid of the same side; the layout stays.
  void TakeTexts(const BoardGrid& pOther);
  // Every cell's text, column by column from the bottom left.
  std::u16string AllText() const;

  // The cells from pFrom along pDirection, pFrom first: pLength of them, fewer where the
  // board ends. Empty when pFrom is off the board.
  std::vector<Cell> Run(Cell pFrom, Direction pDirection, int pLength) const;
  // The texts of pCells one after another.
  std::u16string TextOf(const std::vector<Cell>& pCells) const;
  // Whether pWord reads from pFrom along pDirection, one character a cell, within the board.
  bool Reads(Cell pFrom, Direction pDirection, std::u16string_view pWord) const;

  const Layout& GetLayout() const { return mLayout; }
  void SetLayout(const Layout& pLayout) { mLayout = pLayout; }
  // The canvas point of grid position (x, y); whole numbers give a cell's centre.
  platform::Vector3 PointOf(float x, float y) const;
  // The cell whose square holds a canvas point, edges included: a point on the line between
  // two cells belongs to the one with the smaller x, then the smaller y. None off the board.
  std::optional<Cell> CellAt(const platform::Vector3& pPoint) const;

 private:
  size_t Index(Cell pCell) const { return static_cast<size_t>(pCell.mX * mSide + pCell.mY); }
  // Whether pPoint lies on the square of cell (x, y), edges included.
  bool Covers(int x, int y, const platform::Vector3& pPoint) const;

  int mSide = 0;
  std::vector<std::u16string> mTexts;  // column by column: [x * side + y]
  Layout mLayout;
};
