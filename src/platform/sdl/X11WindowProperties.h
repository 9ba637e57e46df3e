#pragma once
#include <string>
#include <vector>

#include "platform/sdl/PixelImage.h"

struct SDL_Window;

namespace platform {

// The window-manager properties SDL does not set or read well on X11. The calls return false,
// and do nothing, where the window is not an X11 window or the game was built without Xlib.
class X11WindowProperties {
 public:
  // SDL writes the title's UTF-8 bytes into WM_NAME as if they were Latin-1, so older window
  // managers and tools show it garbled, and names no icon title; this writes WM_NAME and
  // WM_ICON_NAME as COMPOUND_TEXT (plain STRING where the title is Latin-1), which carries
  // Chinese, and _NET_WM_ICON_NAME as UTF-8.
  static bool SetTitles(SDL_Window* pWindow, const std::string& pUtf8Title);
  // _NET_WM_ICON with every image of pIcons, so the window manager picks the nearest size
  // rather than scaling one picture (SDL sets a single one).
  static bool SetIcons(SDL_Window* pWindow, const std::vector<PixelImage>& pIcons);
  // Where the window manager's frame around the window has its top left corner, which is where
  // a new window asked to open at (pX, pY) gets its frame; SDL's own report of the position
  // is sometimes the frame's and sometimes the inside's, and a window kept by it creeps down
  // by a title bar at every start.
  static bool FramePosition(SDL_Window* pWindow, int& pX, int& pY);
};

}  // namespace platform
