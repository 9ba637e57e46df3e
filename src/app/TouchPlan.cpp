/*
 * Turns gestures into a queue of one-frame steps that QueueFrame plays from the front, so gestures
 * planned one after another run in that order.
 */
#include "app/TouchPlan.h"

#include "platform/Camera.h"
#include "platform/Object.h"

using platform::TouchPhase;
using platform::Vector3;

Vector3 TouchPlan::ScreenPointOf(const platform::Object* pObject) {
  return platform::Camera::WorldToScreenPoint(pObject->GetWorldPosition());
}

void TouchPlan::Wait(int pFrames) {
  for (int i = 0; i < pFrames; ++i) mSteps.push_back({});
}

void TouchPlan::Tap(const Vector3& pScreen) {
  mSteps.push_back({true, TouchPhase::kBegan, pScreen});
  mSteps.push_back({true, TouchPhase::kEnded, pScreen});
}

void TouchPlan::Drag(const Vector3& pFrom, const Vector3& pTo, int pMoves) {
  mSteps.push_back({true, TouchPhase::kBegan, pFrom});
  // The fraction climbs from 1/pMoves to 1: four moves land at 0.25, 0.5, 0.75 and 1. With pMoves
  // at 0 the loop, and so the division, is skipped.
  for (int i = 1; i <= pMoves; ++i) {
    mSteps.push_back({true, TouchPhase::kMoved, Vector3::Lerp(pFrom, pTo, static_cast<float>(i) / pMoves)});
  }
  mSteps.push_back({true, TouchPhase::kEnded, pTo});
}

void TouchPlan::DragOver(const platform::Object* pFrom, const platform::Object* pTo, int pMoves) {
  Drag(ScreenPointOf(pFrom), ScreenPointOf(pTo), pMoves);
}

void TouchPlan::QueueFrame() {
  if (mSteps.empty()) return;
  // Copied, because pop_front destroys the front step; a waiting step is used up here too.
  Step step = mSteps.front();
  mSteps.pop_front();
  if (step.mTouch) platform::Input::QueueTouch(step.mPhase, step.mAt.x, step.mAt.y);
}
