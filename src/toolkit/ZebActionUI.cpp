/*
 * Animates a button's scale around a resting scale and passes its presses on to a callback.
 * OnStart records that scale in mScale, and both the breathing loop and the press animation start
 * from it, so interrupted runs do not add up. The two share mTween, and a press kills whatever is
 * running first. InitButton decides whether the callback fires at the press or from ScaleOver,
 * once the animation is done.
 */
#include "toolkit/ZebActionUI.h"

#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Sequence.h"
#include "platform/Settings.h"
#include "platform/Tween.h"

using platform::Ease;
using platform::Sequence;
using platform::Tween;
using platform::Vector3;

void ZebActionUI::ReadSettings(const platform::Settings& pSettings) {
  // The current value is passed as the default.
  mIsIdle = pSettings.GetBool("idle", mIsIdle);
  mSpeed = pSettings.GetFloat("speed", mSpeed);
}

void ZebActionUI::OnStart() {
  mScale = GetObject()->GetLocalScale();
  if (mIsIdle) Idle();
}

void ZebActionUI::OnDestroy() { KillTween(); }

void ZebActionUI::Idle() {
  platform::Object* o = GetObject();
  o->SetLocalScale(mScale);
  const Vector3& s = mScale;
  // One breath takes 1.8 s, wider, then taller, then back to rest; completion calls Idle again,
  // which makes the loop.
  mTween = Sequence::Create(o)
               .Append(Tween::Scale(o, {1.0506f * s.x, s.y, s.z}, 0.6f).SetEase(Ease::kInOutSine))
               .Append(Tween::Scale(o, {s.x, 1.0505f * s.y, s.z}, 0.6f).SetEase(Ease::kInOutSine))
               .Append(Tween::Scale(o, s, 0.6f).SetEase(Ease::kInOutSine))
               .OnComplete([this] { Idle(); })
               .SetRealTime(true);
}

void ZebActionUI::InitButton(ZebCallBack pEvent, int pID, bool pIsExcuteRightNow) {
  mButtonEvent = std::move(pEvent);
  mID = pID;
  mIsExcuteRightNow = pIsExcuteRightNow;
  auto* button = GetComponent<platform::Button>();
  if (!button) {
    platform::Log::Error("它没有Button!");
    return;
  }
  button->AddListener([this] { ClickButton(); });
}

void ZebActionUI::ClickButton() {
  if (sPressSound) sPressSound();
  KillTween();
  platform::Object* o = GetObject();
  o->SetLocalScale(mScale);
  const Vector3& s = mScale;
  struct Step {
    Vector3 mTo;
    float mSeconds;
  };
  // The steps add up to 0.55 s. mSpeed multiplies each duration, so 2 makes the press slower, at
  // 1.1 s.
  const Step steps[] = {{{1.1f * s.x, s.y, s.z}, 0.05f}, {{0.9f * s.x, 1.05f * s.y, s.z}, 0.15f},
                        {s, 0.15f},                      {{1.05f * s.x, s.y, s.z}, 0.05f},
                        {s, 0.05f},                      {{s.x, 1.02f * s.y, s.z}, 0.05f},
                        {s, 0.05f}};
  mTween = Sequence::Create(o);
  for (const Step& step : steps) {
    mTween.Append(Tween::Scale(o, step.mTo, step.mSeconds * mSpeed).SetEase(Ease::kInOutSine));
  }
  mTween.OnComplete([this] { ScaleOver(); }).SetRealTime(true);
  // Run last, after the animation is fully set up, so the callback finds the button in a
  // consistent state.
  if (mIsExcuteRightNow && mButtonEvent) mButtonEvent(mID);
}

void ZebActionUI::ScaleOver() {
  if (!mIsExcuteRightNow && mButtonEvent) mButtonEvent(mID);
  mTween = {};
}

void ZebActionUI::KillTween() {
  mTween.Kill();
  mTween = {};
}
