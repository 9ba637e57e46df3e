/*
 * Lays out the target slots above the board and hands them out one by one. InitTargetNum must come
 * before OnStart, which builds the slots from the template, and GetBox has slots to give only
 * after that. The slots become children of the board's object, so their positions are in its
 * space, not the group's.
 */
#include "play/BoxGroup.h"

#include <memory>

#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "play/Box.h"
#include "toolkit/ZebCanvas.h"

using platform::Object;

namespace {
struct SlotMargins {
  float mTopGap;
  float mSide;
};

SlotMargins MarginsFor(PhoneType pType) {
  switch (pType) {
    case PhoneType::kIPad: return {70, 50};
    case PhoneType::kIPad_1443: return {70, 40};
    case PhoneType::kIPhone: return {65, 25};
    case PhoneType::kIPhoneX: return {80, 5};
  }
  // Reached only by a value outside the enumerators; it gets the kIPhone margins.
  return {65, 25};
}

// A copy of the slot template. The engine copies templates, not live objects, and the slot
// is made only of pictures and labels, so those are what the copy carries.
std::unique_ptr<Object> CopyTree(const Object& pSource) {
  auto copy = std::make_unique<Object>(pSource.GetName());
  copy->SetActive(pSource.IsActiveSelf());
  copy->SetLocalPosition(pSource.GetLocalPosition());
  copy->SetLocalScale(pSource.GetLocalScale());
  copy->SetLocalRotation(pSource.GetLocalRotation());
  copy->SetSize(pSource.GetSize());
  copy->SetPivot(pSource.GetPivot());
  // Components other than Image and Text are dropped, and so is any property not set here. A
  // template that gains one needs it added to this copy.
  if (auto* image = pSource.GetComponent<platform::Image>()) {
    auto* to = copy->AddComponent<platform::Image>();
    to->SetSprite(image->GetSprite());
    to->SetColor(image->GetColor());
    to->SetRaycastTarget(image->IsRaycastTarget());
  }
  if (auto* text = pSource.GetComponent<platform::Text>()) {
    auto* to = copy->AddComponent<platform::Text>();
    to->SetText(text->GetText());
    to->SetFontSize(text->GetFontSize());
    to->SetColor(text->GetColor());
    to->SetAlign(text->GetAlign());
  }
  for (int i = 0; i < pSource.GetChildCount(); ++i) copy->AddChild(CopyTree(*pSource.GetChild(i)));
  return copy;
}
}  // namespace

void BoxGroup::InitTargetNum(std::int32_t pNum, Manager* pManager) {
  mManager = pManager;
  mTargetNum = pNum;
}

void BoxGroup::OnStart() { InitSize(); }

// Slots come out row by row from the left, so four calls in a row yield one idiom's slots. The
// index stops at the end, and further calls keep returning null.
Box* BoxGroup::GetBox() {
  if (mBoxIndex >= static_cast<std::int32_t>(mBoxList.size())) return nullptr;
  return mBoxList[static_cast<size_t>(mBoxIndex++)];
}

void BoxGroup::InitSize() {
  mBoxChild = GetObject()->Find("Box");
  if (!mBoxChild || !mManager) {
    platform::Log::Error("BoxGroup: 缺少格子模板或棋盘");
    return;
  }
  const float w = ZebCanvas::kCanvasSizeX;
  const SlotMargins margins = MarginsFor(GameDefine::kPhoneType);
  // Twelve slots and two half-slot gaps make 13 pitches: a canvas 310 wide with sides of 25 gives
  // 260 / 13 = 20.
  const float p = (w - 2.0f * margins.mSide) / 13.0f;
  const float c = GameDefine::kPhoneType == PhoneType::kIPhoneX ? p * 1.5f : p * 1.2f;
  // Rounds up: 7 idioms need 3 rows, as do 9.
  const std::int32_t rows = mTargetNum / 3 + (mTargetNum % 3 != 0 ? 1 : 0);
  const float top = mManager->GetPoint(0.0f, static_cast<float>(Manager::kMaxY) - 0.5f).y;
  const size_t slotCount = static_cast<size_t>(4 * mTargetNum);
  Object* parent = mManager->GetObject();

  for (std::int32_t j = 0; j < rows; ++j) {
    // Measured for three rows, whose centres lie 2.5, 1.5 and 0.5 row pitches above the gap. A
    // fourth would sink into it.
    const float y = top + margins.mTopGap + 2.5f * c - static_cast<float>(j) * c;
    // x is measured from the canvas centre. With the numbers above the first slot is at -120 and
    // the twelfth at 120.
    float x = margins.mSide - w * 0.5f + p * 0.5f;
    for (int k = 0; k < 12; ++k) {
      // Leaves the last row short: 7 idioms make 28 slots, so the third row ends after four.
      if (mBoxList.size() < slotCount) {
        Object* slot = parent->AddChild(CopyTree(*mBoxChild));
        slot->SetActive(true);
        Box* box = slot->AddComponent<Box>();
        slot->SetLocalScale(GameDefine::kScaleOne);
        slot->SetLocalPosition({x, y, 0.0f});
        box->InitSize(p);
        mBoxList.push_back(box);
      }
      x += p;
      // Half a slot between the three idioms of a row.
      if (k == 3 || k == 7) x += p * 0.5f;
    }
  }
  mBoxChild->Destroy();
  mBoxChild = nullptr;
}
