/*
 * Moves a hint finger in an endless loop: BeginMove glides and rests, MoveOver hides the finger
 * for a while, then BeginMove runs again. Both store their sequence in mTween, so IsInTip stays
 * true through the hidden pause, and RemoveMoveTip breaks the loop at any stage.
 */
#include "play/FingerTip.h"

#include "platform/Object.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"

namespace {
constexpr float kGlideSeconds = 1.5f;
constexpr float kRestSeconds = 0.5f;
constexpr float kHiddenSeconds = 1.5f;
}  // namespace

void FingerTip::OnCreate() {
  instance = this;
  mChild = GetObject()->Find("Child");
  if (mChild) mChild->SetActive(false);
}

void FingerTip::OnDestroy() {
  KillTween();
  // A newer finger may have taken over the pointer, which must then stay.
  if (instance == this) instance = nullptr;
}

void FingerTip::TipPlayerMove(const platform::Vector3& pPoint1, const platform::Vector3& pPoint2) {
  if (IsInTip()) return;
  mPoint1 = pPoint1;
  mPoint2 = pPoint2;
  BeginMove();
}

void FingerTip::BeginMove() {
  platform::Object* self = GetObject();
  if (mChild) mChild->SetActive(true);
  self->SetLocalPosition(mPoint1);
  mTween = platform::Sequence::Create(self)
               .Append(platform::Tween::MoveLocal(self, mPoint2, kGlideSeconds).SetEase(platform::Ease::kLinear))
               .AppendInterval(kRestSeconds)
               .OnComplete([this] { MoveOver(); });
}

void FingerTip::MoveOver() {
  if (mChild) mChild->SetActive(false);
  mTween = platform::Sequence::Create(GetObject()).AppendInterval(kHiddenSeconds).OnComplete([this] { BeginMove(); });
}

void FingerTip::RemoveMoveTip() {
  KillTween();
  if (mChild) mChild->SetActive(false);
}

// The callbacks hold this pointer, so OnDestroy needs this too. Clearing the handle lets the next
// hint start.
void FingerTip::KillTween() {
  mTween.Kill();
  mTween = {};
}
