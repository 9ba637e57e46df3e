#pragma once
#include "platform/Screen.h"
#include "platform/Vector3.h"

namespace platform {

// The main camera looks at the canvas: world space is canvas units, origin at the centre.
class Camera {
 public:
  static Vector3 ScreenToWorldPoint(const Vector3& pScreen) {
    float ppu = Screen::PixelsPerUnit();
    return {pScreen.x / ppu - Screen::CanvasWidth() * 0.5f, pScreen.y / ppu - Screen::kCanvasHeight * 0.5f, pScreen.z};
  }
  static Vector3 WorldToScreenPoint(const Vector3& pWorld) {
    float ppu = Screen::PixelsPerUnit();
    return {(pWorld.x + Screen::CanvasWidth() * 0.5f) * ppu, (pWorld.y + Screen::kCanvasHeight * 0.5f) * ppu, pWorld.z};
  }
};

}  // namespace platform
