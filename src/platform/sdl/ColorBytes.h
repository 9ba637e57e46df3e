#pragma once
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Color.h"

namespace platform {

// The engine's colours (0 to 1 a channel) as SDL's bytes.
class ColorBytes {
 public:
  static Uint8 Of(float pValue) { return static_cast<Uint8>(std::lround(std::clamp(pValue, 0.0f, 1.0f) * 255.0f)); }
  // The colour without its alpha: texts are rendered opaque and faded when drawn.
  static SDL_Color Opaque(const Color& pColor) { return {Of(pColor.r), Of(pColor.g), Of(pColor.b), 255}; }
};

}  // namespace platform
