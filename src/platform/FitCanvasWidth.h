#pragma once
#include "platform/Component.h"

namespace platform {

// Scales its object down, never up, so that a layout drawn for a given width fits the
// canvas's width with a margin on each side: one layout serves tablets and 21:9 phones alike.
class FitCanvasWidth : public Component {
 public:
  void ReadSettings(const Settings& pSettings) override;
  void OnCreate() override;
  // The scale for a layout pWidth wide on a canvas pCanvasWidth wide.
  static float ScaleFor(float pWidth, float pMargin, float pCanvasWidth);

 private:
  float mWidth = 450.0f;
  float mMargin = 8.0f;
};

}  // namespace platform
