/*
 * Sizes a target slot, hides its character and later reveals it with a short pop, a sound and
 * particles. InitSize uses the label that OnCreate found, and ShowAndScale tints the picture that
 * InitSize found, so they must run in that order. The pop ends in ScaleOver, which drops the tween
 * and blackens the face.
 */
#include "play/Box.h"

#include <cmath>

#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Sequence.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "platform/Utf.h"
#include "services/GameRes.h"
#include "services/SoundManager.h"
#include "toolkit/ZebCanvas.h"

using platform::Color;
using platform::Object;
using platform::Vector3;

namespace {
// The label's font size in the template is designed for a slot of this side.
constexpr float kDesignedSlotSize = 25.0f;

// Keeping the alpha leaves the face as translucent as the template made it.
void SetRgbKeepAlpha(platform::Image* pImage, float pValue) {
  if (!pImage) return;
  pImage->SetColor({pValue, pValue, pValue, pImage->GetColor().a});
}
}  // namespace

void Box::OnCreate() {
  mWordObj = GetObject()->Find("Word");
  if (!mWordObj) return;
  mWordText = mWordObj->GetComponent<platform::Text>();
  mWordObj->SetActive(false);
}

// The completion callback holds this pointer, so the tween must not outlive the slot.
void Box::OnDestroy() { mScaleTween.Kill(); }

void Box::InitSize(float pSize) {
  Object* box = GetObject()->Find("Box");
  mBoxImage = box ? box->GetComponent<platform::Image>() : nullptr;
  // The remaining 8% of the pitch is the gap between neighbours: a pitch of 25 gives a side of 23.
  float q = 0.92f * pSize;
  platform::Vector2 size{q * GameDefine::kScaleOne.x, q * GameDefine::kScaleOne.y};
  if (box) box->SetSize(size);
  // The wood under the slot's translucent face, which the darkened face turns walnut brown.
  if (Object* base = GetObject()->Find("Base")) base->SetSize(size);
  if (mWordObj) mWordObj->SetSize(size);
  // Scales the label's present size, so a second call would scale it again. At a side of 23 a size
  // of 20 becomes 18.4, cut to 18.
  if (mWordText) mWordText->SetFontSize(std::trunc(q * (mWordText->GetFontSize() / kDesignedSlotSize)));
}

void Box::InitWord(const std::u16string& pWord) {
  if (mWordText) mWordText->SetText(platform::Utf::ToUtf8(pWord));
}

void Box::ShowAndScale(std::int32_t pNum) {
  if (mWordObj) mWordObj->SetActive(true);
  WordScale();
  SetRgbKeepAlpha(mBoxImage, 0.25f);
  // The steps run from 1.0 for the first slot to 1.15 for the fourth.
  SoundManager::GetIntance()->PlaySound(SoundType::Exp04_Sound, false, 1.0f + static_cast<float>(pNum - 1) * 0.05f);
  // The slots lie on the board, whose local space is the canvas's.
  Vector3 world = ZebCanvas::GetWorldPointByUIPoint(GetObject()->GetLocalPosition());
  const char* effect = Manager::mWordEffectNum % 2 != 0 ? "Particle_BubbleExplosion" : "Particle_TargetHitExplosion";
  GameRes::GetInstance()->CreateParticle(effect, {world.x, world.y, 0.0f});
}

void Box::WordScale() {
  // Killing the old tween and resetting the scale lets a repeated pop start from the normal size
  // instead of partway.
  mScaleTween.Kill();
  if (!mWordObj) return;
  mWordObj->SetLocalScale(GameDefine::kScaleOne);
  mScaleTween = platform::Sequence::Create(mWordObj)
                    .Append(platform::Tween::Scale(mWordObj, GameDefine::kScaleOne * 1.3f, 0.08f))
                    .Append(platform::Tween::Scale(mWordObj, GameDefine::kScaleOne, 0.08f))
                    .OnComplete([this] { ScaleOver(); });
}

void Box::ScaleOver() {
  mScaleTween = {};
  SetRgbKeepAlpha(mBoxImage, 0.0f);
}
