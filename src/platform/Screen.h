#pragma once

namespace platform {

// The phone's screen in pixels, as the backend reports it.
class Screen {
 public:
  static int GetWidth() { return sWidth; }
  static int GetHeight() { return sHeight; }
  static void SetSize(int pWidth, int pHeight) { sWidth = pWidth; sHeight = pHeight; }
  // Canvas units are always 600 high; the width follows the screen's shape.
  static constexpr float kCanvasHeight = 600.0f;
  static float CanvasWidth() { return kCanvasHeight * static_cast<float>(sWidth) / static_cast<float>(sHeight); }
  static float PixelsPerUnit() { return static_cast<float>(sHeight) / kCanvasHeight; }

 private:
  static inline int sWidth = 1080;
  static inline int sHeight = 1920;
};

}  // namespace platform
