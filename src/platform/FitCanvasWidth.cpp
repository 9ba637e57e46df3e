/*
 * Shrinks an object at creation so that its width plus a margin on both sides fits the canvas.
 */
#include "platform/FitCanvasWidth.h"

#include <algorithm>

#include "platform/Object.h"
#include "platform/Screen.h"
#include "platform/Settings.h"

namespace platform {

void FitCanvasWidth::ReadSettings(const Settings& pSettings) {
  mWidth = pSettings.GetFloat("width", mWidth);
  mMargin = pSettings.GetFloat("margin", mMargin);
}

float FitCanvasWidth::ScaleFor(float pWidth, float pMargin, float pCanvasWidth) {
  if (pWidth <= 0.0f) return 1.0f;
  // Width 1000, margin 20 and canvas 840 give 800 / 1000 = 0.8. A wider canvas never enlarges
  // beyond 1.
  return std::clamp((pCanvasWidth - 2.0f * pMargin) / pWidth, 0.0f, 1.0f);
}

void FitCanvasWidth::OnCreate() {
  float scale = ScaleFor(mWidth, mMargin, Screen::CanvasWidth());
  Vector3 local = GetObject()->GetLocalScale();
  // Multiplies the scale already set, equally in x and y.
  GetObject()->SetLocalScale({local.x * scale, local.y * scale, local.z});
}

}  // namespace platform
