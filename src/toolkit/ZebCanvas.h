#pragma once
#include "platform/Object.h"
#include "platform/Screen.h"
#include "platform/Vector3.h"

// The interface canvas: always 600 units high, as wide as the screen's shape allows, origin at
// its centre. Converts points between canvas units, screen pixels and world space.
class ZebCanvas {
 public:
  using Vector3 = platform::Vector3;

  // The screen's canvas width, taken once at start-up (0 before): the layout keeps the shape
  // it started with. The height is the engine's fixed canvas height.
  static inline float kCanvasSizeX = 0.0f;
  static constexpr float kCanvasSizeY = platform::Screen::kCanvasHeight;

  // Takes the canvas width from the screen; run once at start-up.
  static void Init();
  // Screen height ÷ width.
  static float GetScreenRatio();
  static float GetScaleRatio();
  // Stretches a background over the whole canvas on screens squatter than 1.75.
  static void BkFillScaleToScreen(platform::Object* pBk);
  static Vector3 GetWorldPointByUIPoint(const Vector3& pUIPoint);
  static Vector3 GetUIPointByWorldPoint(const Vector3& pWorldPoint);
  static Vector3 GetUIPointByScreenPoint(const Vector3& pVec);
  static Vector3 GetScreenPointByUIPoint(const Vector3& pVec);
  // The child's local position carried up parentNum parents (scale and position, no rotation).
  static Vector3 GetParentUIPointByChildUIPoint(const platform::Object* pChild, int parentNum);
  static platform::Vector2 GetRealScale(const platform::Object* pChild, int parentNum);
};
