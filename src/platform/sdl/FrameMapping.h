#pragma once
#include <algorithm>
#include <cmath>

#include "platform/Renderer.h"

namespace platform {

// Where the phone's pixels land on the surface a frame is drawn into: scaled, then moved.
struct FrameMapping {
  float mScale = 1;
  float mX = 0;
  float mY = 0;

  ScreenQuad Map(const ScreenQuad& pQuad) const {
    return {pQuad.mCenterX * mScale + mX, pQuad.mCenterY * mScale + mY, pQuad.mWidth * mScale,
            pQuad.mHeight * mScale, pQuad.mRotation};
  }

  // A phone of pPhoneWidth x pPhoneHeight fitted into pWidth x pHeight pixels, centred, its
  // shape kept.
  static FrameMapping Fit(int pPhoneWidth, int pPhoneHeight, int pWidth, int pHeight) {
    FrameMapping m;
    m.mScale = std::min(static_cast<float>(pWidth) / static_cast<float>(pPhoneWidth),
                        static_cast<float>(pHeight) / static_cast<float>(pPhoneHeight));
    if (m.mScale <= 0) m.mScale = 1;
    // Whole-pixel margins keep texts on whole pixels.
    m.mX = std::round((static_cast<float>(pWidth) - static_cast<float>(pPhoneWidth) * m.mScale) * 0.5f);
    m.mY = std::round((static_cast<float>(pHeight) - static_cast<float>(pPhoneHeight) * m.mScale) * 0.5f);
    return m;
  }
};

}  // namespace platform
