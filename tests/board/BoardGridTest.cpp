/*
 * Tests BoardGrid by itself, with no game running: its direction tables, the reading of runs of
 * cells, and the mapping from a point to a cell. Small grids are written as rows of text, top row
 * first, while the grid counts y upwards from the bottom. The point lookup is compared with a
 * plain search over all cells, which serves as the reference answer.
 */
#include "board/BoardGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

using platform::Vector3;
using Cell = BoardGrid::Cell;
using Direction = BoardGrid::Direction;

namespace {

// A square grid whose rows, from the top, read these texts left to right.
BoardGrid Grid(const std::vector<std::u16string>& pRows) {
  // The number of rows sets the side, so each row should hold as many characters as there are
  // rows.
  BoardGrid grid(static_cast<int>(pRows.size()));
  for (size_t row = 0; row < pRows.size(); ++row) {
    for (size_t x = 0; x < pRows[row].size(); ++x) {
      // Flips the row into y: of four rows, row 0 lands at y = 3 and row 3 at y = 0. Taking one
      // UTF-16 unit per cell means characters outside the basic plane cannot be used here.
      grid.Set({static_cast<int>(x), static_cast<int>(pRows.size() - 1 - row)}, pRows[row].substr(x, 1));
    }
  }
  return grid;
}

}  // namespace

TEST(BoardGridTest, TheEightDirectionsAreDistinctUnitStepsAndTurnCounterClockwiseFromTheRight) {
  std::set<std::pair<int, int>> steps;
  for (Direction direction : BoardGrid::kDirections) {
    const BoardGrid::Step step = BoardGrid::StepOf(direction);
    // A straight step sums to 1 and a diagonal one to 2. The set's size below then shows that no
    // two directions share a step.
    EXPECT_LE(std::abs(step.mDx) + std::abs(step.mDy), 2);
    EXPECT_NE(std::abs(step.mDx) + std::abs(step.mDy), 0);
    steps.insert({step.mDx, step.mDy});
    EXPECT_EQ(BoardGrid::DirectionOf(step), direction);
    EXPECT_EQ(BoardGrid::IsDiagonal(direction), step.mDx != 0 && step.mDy != 0);
  }
  EXPECT_EQ(steps.size(), 8u);
  EXPECT_FALSE(BoardGrid::DirectionOf({0, 0}).has_value());
  EXPECT_FALSE(BoardGrid::DirectionOf({2, 0}).has_value());
  for (size_t i = 0; i < BoardGrid::kTurningOrder.size(); ++i) {
    const BoardGrid::Step step = BoardGrid::StepOf(BoardGrid::kTurningOrder[i]);
    // atan2 answers from -180 to 180 degrees, so entries after the fourth need a full turn taken
    // off: entry 5 is 225 degrees and comes back as -135.
    EXPECT_DOUBLE_EQ(std::atan2(step.mDy, step.mDx) * 180 / M_PI, i <= 4 ? 45.0 * i : 45.0 * i - 360) << i;
  }
}

TEST(BoardGridTest, ARunStopsAtTheEdgeAndReadsOnlyOneCharacterACell) {
  BoardGrid grid = Grid({u"画龙点睛", u"春一..", u"暖.心.", u"花开.意"});
  const struct {
    const char* mName;
    Cell mFrom;
    Direction mDirection;
    int mLength;
    std::u16string mText;
  } runs[] = {
      {"along the top row", {0, 3}, Direction::kRight, 4, u"画龙点睛"},
      {"down the first column", {0, 3}, Direction::kDown, 4, u"画春暖花"},
      {"a diagonal", {1, 2}, Direction::kRightDown, 3, u"一心意"},
      {"cut short by the edge", {2, 1}, Direction::kRightUp, 4, u"心."},
      {"from off the board", {4, 0}, Direction::kLeft, 4, u""},
  };
  for (const auto& c : runs) {
    // A run that leaves the board is shortened, not refused: from {2, 1} going right and up, only
    // {2, 1} and {3, 2} remain of the four cells asked for.
    const std::vector<Cell> cells = grid.Run(c.mFrom, c.mDirection, c.mLength);
    EXPECT_EQ(grid.TextOf(cells), c.mText) << c.mName;
    // An empty text never counts as read, which covers the start that lies off the board.
    EXPECT_EQ(grid.Reads(c.mFrom, c.mDirection, c.mText), !c.mText.empty()) << c.mName;
  }
  EXPECT_TRUE(grid.Reads({3, 3}, Direction::kLeft, u"睛点龙画"));
  EXPECT_FALSE(grid.Reads({2, 3}, Direction::kRight, u"点睛之笔"));  // runs off the board
  EXPECT_FALSE(grid.Reads({0, 3}, Direction::kRight, u"画龙点X"));
  // With two characters in one cell, even the first of them must not match.
  grid.Set({0, 0}, u"花花");
  EXPECT_FALSE(grid.Reads({0, 0}, Direction::kRight, u"花"));
  grid.Clear();
  EXPECT_TRUE(grid.IsEmpty({3, 3}));
  EXPECT_EQ(grid.AllText(), std::u16string(16, u'_'));
}

// The arithmetic answers what a search of every cell's square (edges included, the smaller
// column and then row first) would, on borders, corners, beyond the board and for points no
// square holds.
TEST(BoardGridTest, CellAtAnswersAsASearchOfEveryCellWould) {
  // An 8x8 board as a 1080 x 1920 screen lays it out.
  const BoardGrid grid(8, BoardGrid::Layout{{-138.75f, -220.0f, 0}, 34.6875f});
  // 34.6875 is 555/16, so its halves and eighths are exact floats, and the search below compares
  // edges without a tolerance.
  const float s = grid.GetLayout().mCellSize;
  auto search = [&](const Vector3& pPoint) -> std::optional<Cell> {
    for (int x = 0; x < grid.Side(); ++x) {
      for (int y = 0; y < grid.Side(); ++y) {
        const Vector3 c = grid.PointOf(static_cast<float>(x), static_cast<float>(y));
        if (std::fabs(pPoint.x - c.x) <= s * 0.5f && std::fabs(pPoint.y - c.y) <= s * 0.5f) return Cell{x, y};
      }
    }
    return std::nullopt;
  };
  int onBoard = 0;
  // Index 0 is the board's near edge and 64 its far edge, so the loop reaches one whole cell
  // beyond on both sides. Index 8 is the border of columns 0 and 1, which goes to column 0.
  for (int i = -8; i <= 8 * 8 + 8; ++i) {
    for (int j = -8; j <= 8 * 8 + 8; ++j) {
      // Every eighth of a cell, borders and corners among them, from the centres' side.
      const Vector3 p = grid.PointOf(i / 8.0f - 0.5f, j / 8.0f - 0.5f);
      const std::optional<Cell> expected = search(p);
      ASSERT_EQ(grid.CellAt(p), expected) << i << "," << j;
      onBoard += expected.has_value();
    }
  }
  // 65 x 65 points, edges included, must hit a cell. Without this count, two lookups that both
  // found nothing would agree and pass.
  EXPECT_EQ(onBoard, (8 * 8 + 1) * (8 * 8 + 1));
  const float inf = std::numeric_limits<float>::infinity();
  // None of these values fits an int, and converting them would be undefined, so the range has to
  // be settled while the numbers are still floats.
  for (const Vector3& p : {Vector3{std::nanf(""), 0, 0}, Vector3{inf, 0, 0}, Vector3{0, -inf, 0}, Vector3{3e38f, 3e38f, 0}}) {
    EXPECT_FALSE(grid.CellAt(p).has_value());
  }
}
