/*
 * Runs the tap hint as a chain of tweens that restart each other. GetInstance builds and prepares
 * the hint, and ShowTipClick starts the cycle: ArrowMove presses the arrow in, CircleScale spreads
 * the ring while the arrow goes back, and CircleScaleOver calls ArrowMove again. Each running
 * tween has a handle, through which KillTween can break the chain at any stage.
 */
#include "toolkit/ZebTipClick.h"

#include "toolkit/ZebCanvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Sequence.h"
#include "platform/Template.h"
#include "platform/Tween.h"

using platform::Ease;
using platform::Object;
using platform::Sequence;
using platform::Tween;
using platform::Vector3;

namespace {
const Vector3 kUnitScale{1, 1, 1};
}  // namespace

// Returns null when the template or "Canvas" is missing, so callers must check. Building the hint
// does not start the animation; that takes ShowTipClick or SetNewParent.
ZebTipClick* ZebTipClick::GetInstance() {
  if (pInstance) return pInstance;
  platform::Engine* engine = platform::Engine::Current();
  auto prefab = platform::Resources::LoadTemplate("ZebTipClick");
  Object* canvas = engine->FindObject("Canvas");
  if (!prefab || !canvas) {
    platform::Log::Error("ZebTipClick: template or \"Canvas\" missing");
    return nullptr;
  }
  Object* copy = prefab->Instantiate(engine->GetSceneRoot());
  copy->SetParent(canvas, true);
  copy->SetLocalScale(kUnitScale * 0.7f);
  copy->SetLocalPosition({0, 0, 0});
  copy->SetName("ZebTipClick");
  ZebTipClick* tip = copy->GetComponent<ZebTipClick>();
  if (!tip) tip = copy->AddComponent<ZebTipClick>();
  pInstance = tip;
  tip->Init();
  return tip;
}

void ZebTipClick::Init() {
  Object* o = GetObject();
  // Tall phones (the kIPhoneX class of screens) get a smaller hint.
  if (static_cast<double>(ZebCanvas::GetScreenRatio()) >= 1.8) o->SetLocalScale(kUnitScale * 0.6f);
  mCircle = o->Find("Circle");
  mCircleImage = mCircle ? mCircle->GetComponent<platform::Image>() : nullptr;
  mArrowMove = o->Find("ArrowRotate/ArrowMove");
  // Taken before any tween has moved the arrow, as this is the rest position that each cycle
  // returns to.
  if (mArrowMove) mArrowLocalPoint = mArrowMove->GetLocalPosition();
  if (Object* rotate = o->Find("ArrowRotate")) rotate->SetLocalRotation(platform::Quaternion::FromZDegrees(-45.0f));
}

void ZebTipClick::SetNewParent(Object* pParent, const Vector3& pPoint) {
  GetObject()->SetParent(pParent, true);
  ShowTipClick(pPoint);
}

void ZebTipClick::ShowTipClick(const Vector3& pPoint) {
  // Must come before ArrowMove replaces the handle: an old sequence left running would complete
  // later and start a second cycle beside the new one.
  KillTween();
  GetObject()->SetLocalPosition(pPoint);
  // A cycle cut short leaves the arrow part-way; every cycle starts from its rest position.
  if (mArrowMove) mArrowMove->SetLocalPosition(mArrowLocalPoint);
  ArrowMove();
}

void ZebTipClick::Remove() {
  KillTween();
  // The two parts are hidden, not the object itself; ArrowMove and CircleScale switch them on
  // again.
  if (mCircle) mCircle->SetActive(false);
  if (mArrowMove) mArrowMove->SetActive(false);
}

void ZebTipClick::ArrowMove() {
  if (!mCircle || !mArrowMove) return;
  mCircle->SetActive(false);
  mArrowMove->SetActive(true);
  // After a 0.1 s wait the arrow slides to its parent's origin, which is the point being tapped.
  mArrowMoveTween = Sequence::Create(mArrowMove)
                        .AppendInterval(0.1f)
                        .Append(Tween::MoveLocal(mArrowMove, {0, 0, 0}, 0.35f).SetEase(Ease::kLinear))
                        .OnComplete([this] { ArrowMoveOver(); });
}

void ZebTipClick::ArrowMoveOver() {
  mArrowMoveTween = {};
  CircleScale();
}

void ZebTipClick::CircleScale() {
  mCircle->SetActive(true);
  // The last cycle left the ring five times as large and faded out, so both are reset.
  mCircle->SetLocalScale(kUnitScale);
  if (mCircleImage) mCircleImage->SetAlpha(1.0f);
  // This sequence times the cycle: 0.5 s of growth and 0.5 s of rest, which with the 0.45 s press
  // makes 1.45 s. The fade and the arrow's return take 0.5 s, so both handles are free again
  // before the next ArrowMove.
  mCircleScaleTween = Sequence::Create(mCircle)
                          .Append(Tween::Scale(mCircle, kUnitScale * 5.0f, 0.5f).SetEase(Ease::kLinear))
                          .AppendInterval(0.5f)
                          .OnComplete([this] { CircleScaleOver(); });
  if (mCircleImage) mCircleFadeTween = Tween::Fade(mCircleImage, 0.0f, 0.5f).OnComplete([this] { CircleFadeOver(); });
  mArrowMoveTween = Tween::MoveLocal(mArrowMove, mArrowLocalPoint, 0.5f).OnComplete([this] { ArrowMoveBackOver(); });
}

void ZebTipClick::CircleScaleOver() {
  mCircleScaleTween = {};
  ArrowMove();
}

void ZebTipClick::CircleFadeOver() { mCircleFadeTween = {}; }

void ZebTipClick::ArrowMoveBackOver() { mArrowMoveTween = {}; }

void ZebTipClick::KillTween() {
  mArrowMoveTween.Kill();
  mArrowMoveTween = {};
  mCircleScaleTween.Kill();
  mCircleScaleTween = {};
  mCircleFadeTween.Kill();
  mCircleFadeTween = {};
}

void ZebTipClick::OnDestroy() {
  KillTween();
  // The check keeps a hint that is not the current one from clearing the pointer to the one that
  // is.
  if (pInstance == this) pInstance = nullptr;
}
