#pragma once
#include <cstdint>
#include <string_view>

namespace platform {

// Straight (not premultiplied) RGBA, each 0 to 1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // "#rrggbb" or "#rrggbbaa"; anything else gives white and false.
  static bool Parse(std::string_view pText, Color& pOut);
  Color WithAlpha(float pAlpha) const { return {r, g, b, pAlpha}; }
};

}  // namespace platform
