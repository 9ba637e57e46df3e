/*
 * Keeps the window's rectangle and fullscreen flag as integers in Prefs, and judges whether a
 * rectangle still suits the displays at hand. Load takes the numbers as they are stored; FitsOn is
 * what checks them, so it belongs between loading a placement and opening a window with it.
 */
#include "platform/sdl/WindowPlacement.h"

#include <algorithm>
#include <utility>

#include "platform/Prefs.h"

namespace platform {

std::optional<WindowPlacement> WindowPlacement::Load() {
  // Width and height alone decide whether a placement exists; the position and the flag are read
  // without asking for their keys.
  if (!Prefs::HasKey(kWidthKey) || !Prefs::HasKey(kHeightKey)) return std::nullopt;
  WindowPlacement placement;
  placement.mWindow = {Prefs::GetInt(kXKey), Prefs::GetInt(kYKey), Prefs::GetInt(kWidthKey),
                       Prefs::GetInt(kHeightKey)};
  placement.mFullscreen = Prefs::GetInt(kFullscreenKey) != 0;
  return placement;
}

void WindowPlacement::Save() const {
  // Each key is written only when it changed: every write is a transaction of the store's.
  const std::pair<const char*, int> values[] = {{kXKey, mWindow.mX},
                                                {kYKey, mWindow.mY},
                                                {kWidthKey, mWindow.mWidth},
                                                {kHeightKey, mWindow.mHeight},
                                                {kFullscreenKey, mFullscreen ? 1 : 0}};
  for (const auto& [key, value] : values) {
    if (!Prefs::HasKey(key) || Prefs::GetInt(key) != value) Prefs::SetInt(key, value);
  }
}

bool WindowPlacement::FitsOn(const std::vector<Display>& pDisplays) const {
  const Area& w = mWindow;
  if (w.mWidth < kMinSide || w.mHeight < kMinSide) return false;
  // The strip along the window's top, where a title bar is taken hold of.
  constexpr int kGrip = 32;
  const int grip = std::min(w.mWidth, 2 * kGrip);
  return std::any_of(pDisplays.begin(), pDisplays.end(), [&](const Display& pDisplay) {
    const Area& b = pDisplay.mBounds;
    const long left = std::max<long>(w.mX, b.mX);
    // On a display from 0 to 1920, a window 800 wide at x 1856 shows 64 pixels and passes; at 1857
    // it shows 63 and fails.
    const long right = std::min<long>(static_cast<long>(w.mX) + w.mWidth, static_cast<long>(b.mX) + b.mWidth);
    const bool onIt = w.mY >= b.mY && static_cast<long>(w.mY) + kGrip <= static_cast<long>(b.mY) + b.mHeight &&
                      right - left >= grip;
    // Only the size is held against the usable area, so a window lying partly under a panel still
    // passes.
    return onIt && w.mWidth <= pDisplay.mUsable.mWidth && w.mHeight <= pDisplay.mUsable.mHeight;
  });
}

}  // namespace platform
