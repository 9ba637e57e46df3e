/*
 * Turns "#rrggbb" or "#rrggbbaa" text into a Color with channels from 0 to 1.
 */
#include "platform/Color.h"

namespace platform {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool Color::Parse(std::string_view pText, Color& pOut) {
  // Set first, so every failing return below leaves white.
  pOut = White();
  if (pText.empty() || pText[0] != '#' || (pText.size() != 7 && pText.size() != 9)) return false;
  float channels[4] = {1, 1, 1, 1};
  // Seven characters give three passes and leave alpha at 1; nine give four. "#ff8000" becomes 1,
  // 128/255, 0, 1.
  for (size_t i = 0; i * 2 + 1 < pText.size(); ++i) {
    int hi = HexDigit(pText[1 + i * 2]);
    int lo = HexDigit(pText[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  pOut = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace platform
