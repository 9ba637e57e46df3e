/*
 * Builds and tints the three-part marker that a selection stretches over the board. Create spawns
 * the prefab copy and runs SetUp, which finds the parts, derives their scale from the cell width,
 * hides the object and applies the colour. Position, rotation and length are left to the
 * selection, which writes to the parts directly.
 */
#include "play/SelectColor.h"

#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "services/GameRes.h"

using platform::Object;

namespace {
// The capsule is this share of a cell wide, so neighbouring capsules never touch.
constexpr float kWidthOfCell = 0.65f;

platform::Image* ImageOf(Object* pObject) { return pObject ? pObject->GetComponent<platform::Image>() : nullptr; }
}  // namespace

SelectColor* SelectColor::Create(Object* parent, const platform::Color& pColor, const Manager* pManager) {
  Object* copy = GameRes::GetInstance()->CreateObject(
      "Prefab_SelectColorArea", GameDefine::GetPrefabPath("Prefab_SelectColorArea"), {0, 0, 0}, 1.0f, true, parent);
  if (!copy) return nullptr;
  SelectColor* capsule = copy->AddComponent<SelectColor>();
  // Colour and board must be set before SetUp, which reads both and does its work only once.
  capsule->mColor = pColor;
  capsule->mManager = pManager;
  capsule->SetUp();
  return capsule;
}

void SelectColor::OnStart() { SetUp(); }

void SelectColor::SetUp() {
  // Both Create and OnStart come here; a second pass would hide a capsule already shown by a
  // touch.
  if (mIsSetUp) return;
  mIsSetUp = true;
  Object* self = GetObject();
  mArea = self->Find("Area");
  mRound01 = self->Find("Round01");
  mRound02 = self->Find("Round02");
  mImage = {ImageOf(self->Find("Area/Bk")), ImageOf(mRound01), ImageOf(mRound02)};
  if (mArea) mAreaSize = {mArea->GetSize().x, mArea->GetSize().y, 0};

  mAreaScale = GameDefine::kScaleOne;
  if (mManager && mAreaSize.x > 0) {
    // With cells 100 wide and a body designed 50 wide, w is 100 / 50 * 0.65 = 1.3, so the body is
    // drawn 65 wide.
    float w = mManager->mSizeDelta.x / mAreaSize.x * kWidthOfCell;
    mAreaScale.x = w;
    // The caps scale equally in x and y, so they stay round; the body takes w in x only.
    if (mRound01) mRound01->SetLocalScale({w, w, 1});
    if (mRound02) mRound02->SetLocalScale({w, w, 1});
  }
  Hide();
  InitColor(mColor);
}

void SelectColor::Show() { GetObject()->SetActive(true); }

void SelectColor::Hide() { GetObject()->SetActive(false); }

void SelectColor::InitColor(const platform::Color& pColor) {
  for (platform::Image* image : mImage) {
    if (image) image->SetColor(pColor);
  }
}
