/*
 * Spawns a cell from the prefab, shows one character on it and plays its short pop. Create
 * attaches the component, then sets the grid and position; OnCreate finds the child objects and
 * hides them, and OnStart sizes them from the grid's layout. UpdateWord writes the character to
 * the grid as well as to the text object. A null grid or child is skipped.
 */
#include "board/Block.h"

#include <cmath>

#include "board/BoardGrid.h"
#include "frame/GameDefine.h"
#include "platform/Object.h"
#include "platform/Sequence.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "platform/Utf.h"
#include "services/GameRes.h"

using platform::Object;
using platform::Vector3;

namespace {
// The font size of "Word" in the template is drawn for a cell of this side.
constexpr float kTemplateCellSize = 25.0f;
}  // namespace

Block* Block::Create(int x, int y, Object* parent, BoardGrid* pGrid) {
  const Vector3 point = pGrid ? pGrid->PointOf(static_cast<float>(x), static_cast<float>(y)) : Vector3{0, 0, 0};
  Object* copy = GameRes::GetInstance()->CreateObject("Prefab_Word", GameDefine::GetPrefabPath("Prefab_Word"),
                                                      point, 1, true, parent);
  if (!copy) return nullptr;
  Block* block = copy->AddComponent<Block>();
  block->mGrid = pGrid;
  block->Init(x, y);
  return block;
}

void Block::Init(int x, int y) {
  mX = x;
  mY = y;
}

void Block::OnCreate() {
  mWordObj = GetObject()->Find("Word");
  if (mWordObj) {
    mWordText = mWordObj->GetComponent<platform::Text>();
    mWordObj->SetActive(false);
  }
  mTestBoxObj = GetObject()->Find("Box");
  if (mTestBoxObj) mTestBoxObj->SetActive(false);
}

void Block::OnStart() { InitSize(); }

void Block::OnDestroy() { KillTween(); }

float Block::CellSize() const { return mGrid ? mGrid->GetLayout().mCellSize : 0.0f; }

void Block::InitSize() {
  if (!mGrid) return;
  const float side = CellSize();
  platform::Vector2 size{side, side};
  if (mTestBoxObj) mTestBoxObj->SetSize(size);
  if (mWordObj) mWordObj->SetSize(size);
  if (mWordText) {
    // With a side of 32 and a template size of 20 the result is 25.6, cut to 25. It replaces the
    // size it is computed from, so a second call would scale again.
    float fontSize = static_cast<float>(static_cast<int>(side * (mWordText->GetFontSize() / kTemplateCellSize)));
    mWordText->SetFontSize(fontSize);
  }
}

void Block::UpdateWord(const std::u16string& pWord) {
  mWord = pWord;
  // Set takes its text by value, so pWord may refer to this very grid text, as it does when
  // CreateCells passes At.
  if (mGrid && mGrid->Contains(mX, mY)) mGrid->Set({mX, mY}, pWord);
  if (pWord == kNULLWord) return;
  if (mWordText) mWordText->SetText(platform::Utf::ToUtf8(pWord));
  if (mWordObj) mWordObj->SetActive(true);
}

void Block::WordScale() {
  // Two pops would compete for the same scale, and a killed one may stop between values, hence the
  // reset to one below.
  KillTween();
  if (!mWordObj) return;
  mWordObj->SetLocalScale(GameDefine::kScaleOne);
  mScaleTween = platform::Sequence::Create(mWordObj)
                    .Append(platform::Tween::Scale(mWordObj, GameDefine::kScaleOne * 1.25f, 0.08f))
                    .Append(platform::Tween::Scale(mWordObj, GameDefine::kScaleOne, 0.08f))
                    .OnComplete([this] { mScaleTween = {}; });
}

void Block::VerifyTrueAndFly() { WordScale(); }

bool Block::IsInBlock(const Vector3& pPoint) const {
  if (!mGrid) return false;
  const Vector3& center = GetObject()->GetLocalPosition();
  const float half = CellSize() * 0.5f;
  return std::fabs(pPoint.x - center.x) <= half && std::fabs(pPoint.y - center.y) <= half;
}

// The completion callback captures this, so OnDestroy has to drop the sequence before the cell is
// gone.
void Block::KillTween() {
  mScaleTween.Kill();
  mScaleTween = {};
}
