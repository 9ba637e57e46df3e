/*
 * Sets up a board when its component is created, then answers position queries on it. The
 * difficulty gives the side, and the side with the screen margins gives the cell size and origin
 * from which mGrid is made; only then does the generator run. Afterwards mGrid answers the
 * geometry, while mBlocks holds the cell objects that lookups return. Input is refused until a
 * short routine moves the state to idle.
 */
#include "board/Manager.h"

#include <optional>
#include <string>

#include "board/InitState.h"
#include "frame/GameDefine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ProcessState.h"
#include "toolkit/ZebCanvas.h"

namespace {
// A new game in the same process starts from these values again.
const bool kResets = platform::ProcessState::OnReset([] {
  Manager::kMaxX = 9;
  Manager::kMaxY = 9;
  Manager::kBlockSize = 32.0f;
  Manager::mWordEffectNum = 0;
});
}  // namespace

using platform::Object;
using platform::Vector3;

namespace {
// mSide is taken off both the left and the right edge; mBottom only lifts the grid from the lower
// edge.
struct Margins {
  float mSide;
  float mBottom;
};

Margins MarginsOf(PhoneType pPhoneType) {
  switch (pPhoneType) {
    case PhoneType::kIPad: return {60, 30};
    case PhoneType::kIPad_1443: return {50, 40};
    case PhoneType::kIPhone: return {30, 80};
    case PhoneType::kIPhoneX: return {15, 90};
  }
  return {30, 80};
}
}  // namespace

// The order matters: InitSize divides by the side chosen in the switch, and the parts are added
// before InitState::Init because that registers the hidden idioms with the target bookkeeping.
void Manager::OnCreate() {
  mWordEffectNum += 1;
  switch (GameDefine::kGameDifficulty) {
    case GameDifficulty::kSimply: kMaxX = kMaxY = 6; break;
    case GameDifficulty::kMedium: kMaxX = kMaxY = 7; break;
    default: kMaxX = kMaxY = 8; break;
  }
  InitSize();
  // FindPart runs before the maker is tested, so a missing child is logged even when no maker is
  // set.
  if (Object* target = FindPart("TargetManager"); target && sPartMakers.mAddTargetManager) {
    sPartMakers.mAddTargetManager(*this, *target);
  }
  if (Object* selection = FindPart("SelectedArea"); selection && sPartMakers.mAddSelectedArea) {
    sPartMakers.mAddSelectedArea(*this, *selection);
  }
  InitState::Init(this);
  StartRoutine(SetGameIdle());
}

Object* Manager::FindPart(const char* pName) const {
  Object* part = GetObject()->Find(pName);
  // A scene without the part still plays as far as it can; the log says what is wrong with it.
  if (!part) platform::Log::Error(std::string("Manager: child \"") + pName + "\" missing");
  return part;
}

void Manager::InitSize() {
  const float w = ZebCanvas::kCanvasSizeX;
  const float h = ZebCanvas::kCanvasSizeY;
  const Margins margins = MarginsOf(GameDefine::kPhoneType);
  // With a canvas 600 wide, side margins of 60 and 6 cells, a cell is (600 - 120) / 6 = 80 units
  // and the left edge lies at 60 - 300 = -240.
  kBlockSize = (w - 2 * margins.mSide) / static_cast<float>(kMaxX);
  mSizeDelta.x = kBlockSize;
  mSizeDelta.y = kBlockSize;
  mLeftBottomPoint = {margins.mSide - w * 0.5f, margins.mBottom - h * 0.5f, 0};
  // The grid takes a single side, so kMaxX and kMaxY have to stay equal.
  mGrid = BoardGrid(kMaxX, {mLeftBottomPoint, kBlockSize});
  if (Object* board = FindPart("Board")) {
    // The background overhangs the grid by 7.5 units on every side.
    float side = w - 2 * margins.mSide + 15;
    board->SetSize({side, side});
    // Half the grid's extent from its lower left corner is its centre: in the example above, x =
    // -240 + 6 * 80 / 2 = 0.
    board->SetLocalPosition(mLeftBottomPoint + Vector3{static_cast<float>(kMaxX) * kBlockSize * 0.5f,
                                                       static_cast<float>(kMaxY) * kBlockSize * 0.5f, 0});
  }
}

platform::Routine Manager::SetGameIdle() {
  co_await platform::WaitForSeconds(0.4f);
  mWordGameState = WordGameState::kIdle;
}

bool Manager::IsPlayerAbleControll() const {
  return GameDefine::kGameState == GameState::kInGamePlay && mWordGameState == WordGameState::kIdle;
}

Vector3 Manager::GetPoint(float x, float y) const { return mGrid.PointOf(x, y); }

Block* Manager::GetBlockByUIVec(const Vector3& pUIVec) const {
  const std::optional<BoardGrid::Cell> cell = mGrid.CellAt(pUIVec);
  return cell ? BlockAt(*cell) : nullptr;
}

// The bounds come from mBlocks itself, not from the shared kMaxX and kMaxY, so a lookup before the
// cells exist gives null, and a later board of another size does not affect it.
Block* Manager::BlockAt(BoardGrid::Cell pCell) const {
  if (pCell.mX < 0 || pCell.mY < 0 || static_cast<size_t>(pCell.mX) >= mBlocks.size()) return nullptr;
  const std::vector<Block*>& column = mBlocks[static_cast<size_t>(pCell.mX)];
  return static_cast<size_t>(pCell.mY) < column.size() ? column[static_cast<size_t>(pCell.mY)] : nullptr;
}

bool Manager::IsXYLegal(int x, int y) { return x >= 0 && x < kMaxX && y >= 0 && y < kMaxY; }
