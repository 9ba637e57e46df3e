/*
 * Walks the board, reads its texts and converts between canvas points and cells without touching
 * screen objects. Run and Reads take their step from StepOf and stop at the edge through Contains.
 * PointOf leads from grid to canvas and CellAt back, confirming its estimate with Covers. At and
 * Set check no bounds, so their cell must lie on the board.
 */
#include "board/BoardGrid.h"

#include <cmath>

using platform::Vector3;

namespace {
// The grid step of each direction, in the order of the directions' values.
constexpr BoardGrid::Step kSteps[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
}  // namespace

// kLeftUp is 5, so it reads entry 4, {-1, 1}. A value outside 1 to 8 gives the zero step, with
// which Run would repeat its first cell pLength times.
BoardGrid::Step BoardGrid::StepOf(Direction pDirection) {
  const auto i = static_cast<std::int32_t>(pDirection) - 1;
  return i >= 0 && i < 8 ? kSteps[i] : Step{};
}

std::optional<BoardGrid::Direction> BoardGrid::DirectionOf(Step pStep) {
  for (Direction direction : kDirections) {
    const Step step = StepOf(direction);
    if (step.mDx == pStep.mDx && step.mDy == pStep.mDy) return direction;
  }
  return std::nullopt;
}

bool BoardGrid::IsDiagonal(Direction pDirection) {
  const Step step = StepOf(pDirection);
  return step.mDx != 0 && step.mDy != 0;
}

BoardGrid::BoardGrid(int pSide) : BoardGrid(pSide, Layout{}) {}

// mSide is declared before mTexts, so the clamped side is ready when the number of texts is
// computed; a negative side gives no cells.
BoardGrid::BoardGrid(int pSide, const Layout& pLayout)
    : mSide(pSide < 0 ? 0 : pSide), mTexts(static_cast<size_t>(mSide * mSide), kEmpty), mLayout(pLayout) {}

void BoardGrid::Clear() {
  for (std::u16string& text : mTexts) text = kEmpty;
}

void BoardGrid::TakeTexts(const BoardGrid& pOther) {
  // Side and texts change together because Index multiplies by mSide.
  mSide = pOther.mSide;
  mTexts = pOther.mTexts;
}

std::u16string BoardGrid::AllText() const {
  std::u16string text;
  for (const std::u16string& cell : mTexts) text += cell;
  return text;
}

// On a side of 5, four cells to the right from (3, 0) give only (3, 0) and (4, 0).
std::vector<BoardGrid::Cell> BoardGrid::Run(Cell pFrom, Direction pDirection, int pLength) const {
  const Step step = StepOf(pDirection);
  std::vector<Cell> cells;
  for (Cell at = pFrom; static_cast<int>(cells.size()) < pLength && Contains(at);
       at = {at.mX + step.mDx, at.mY + step.mDy}) {
    cells.push_back(at);
  }
  return cells;
}

std::u16string BoardGrid::TextOf(const std::vector<Cell>& pCells) const {
  std::u16string text;
  for (Cell cell : pCells) text += At(cell);
  return text;
}

bool BoardGrid::Reads(Cell pFrom, Direction pDirection, std::u16string_view pWord) const {
  if (pWord.empty()) return false;
  const Step step = StepOf(pDirection);
  Cell at = pFrom;
  for (char16_t c : pWord) {
    if (!Contains(at)) return false;
    const std::u16string& text = At(at);
    if (text.size() != 1 || text[0] != c) return false;
    at = {at.mX + step.mDx, at.mY + step.mDy};
  }
  return true;
}

Vector3 BoardGrid::PointOf(float x, float y) const {
  const float s = mLayout.mCellSize;
  return {mLayout.mLeftBottom.x + s * 0.5f + x * s, mLayout.mLeftBottom.y + s * 0.5f + y * s, 0};
}

bool BoardGrid::Covers(int x, int y, const Vector3& pPoint) const {
  const Vector3 centre = PointOf(static_cast<float>(x), static_cast<float>(y));
  const float half = mLayout.mCellSize * 0.5f;
  return std::fabs(pPoint.x - centre.x) <= half && std::fabs(pPoint.y - centre.y) <= half;
}

std::optional<BoardGrid::Cell> BoardGrid::CellAt(const Vector3& pPoint) const {
  const float s = mLayout.mCellSize;
  if (!(s > 0) || mSide == 0) return std::nullopt;
  // A point on the board's right edge gives fx equal to mSide; the range test lets it through
  // because column mSide - 1 still covers it.
  const float fx = std::floor((pPoint.x - mLayout.mLeftBottom.x) / s);
  const float fy = std::floor((pPoint.y - mLayout.mLeftBottom.y) / s);
  // NaN fails both tests; far points never reach the integer conversion.
  if (!(fx >= -1.0f && fx <= static_cast<float>(mSide)) || !(fy >= -1.0f && fy <= static_cast<float>(mSide))) {
    return std::nullopt;
  }
  // Rounding may put the point one cell off, and a point on a border belongs to the lower
  // cell, so the cells around are asked in column order with the same test a cell's square
  // makes.
  const int cx = static_cast<int>(fx), cy = static_cast<int>(fy);
  // With cells of 32 starting at x = 0, a point at x = 64 gives cx = 2. Column 1, centred on 48,
  // is tried first and covers it at a distance of exactly 16, so it wins.
  for (int x = cx - 1; x <= cx + 1; ++x) {
    for (int y = cy - 1; y <= cy + 1; ++y) {
      if (Contains(x, y) && Covers(x, y, pPoint)) return Cell{x, y};
    }
  }
  return std::nullopt;
}
