#pragma once

namespace platform {

// The phone's screen in pixels, as the backend reports it.
class Screen {
 public:
  static int GetWidth() { return sWidth; }
  static int GetHeight() { return sHeight; }
  static void SetSize(int pWidth, int pHeight) { sWidth = pWidth; sHeight = pHeight; }
  // The bands at the top and bottom of the screen that the phone's status bar, notch or home
  // indicator cover, in pixels (0 where the platform reports none). Interface that must stay
  // readable and pressable keeps clear of them.
  static int GetSafeTop() { return sSafeTop; }
  static int GetSafeBottom() { return sSafeBottom; }
  static void SetSafeInsets(int pTop, int pBottom) { sSafeTop = pTop; sSafeBottom = pBottom; }
  // Canvas units are always 600 high; the width follows the screen's shape.
  static constexpr float kCanvasHeight = 600.0f;
  static float CanvasWidth() { return kCanvasHeight * static_cast<float>(sWidth) / static_cast<float>(sHeight); }
  static float PixelsPerUnit() { return static_cast<float>(sHeight) / kCanvasHeight; }

 private:
  static inline int sWidth = 1080;
  static inline int sHeight = 1920;
  static inline int sSafeTop = 0;
  static inline int sSafeBottom = 0;
};

}  // namespace platform
