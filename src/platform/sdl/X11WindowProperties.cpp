/*
 * Sets a window's titles and icons and finds its frame's corner by speaking to the X server
 * through Xlib. The calls go through X11Window, which takes the display connection and window
 * handle from SDL; both remain SDL's, so nothing here closes them. The setters end with a flush,
 * because Xlib otherwise holds requests back in its buffer.
 */
#include "platform/sdl/X11WindowProperties.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if IDIOM_HUNT_X11 && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#define IDIOM_HUNT_USE_X11 1
#endif

namespace platform {

#if IDIOM_HUNT_USE_X11
namespace {
bool X11Window(SDL_Window* pWindow, Display*& pDisplay, Window& pXWindow) {
  SDL_SysWMinfo info;
  // SDL reads the version from the struct to know its layout, so it must be filled in before the
  // call.
  SDL_VERSION(&info.version);
  // The handles lie in a union, so the subsystem is checked before the X11 member is read.
  if (!pWindow || !SDL_GetWindowWMInfo(pWindow, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  pDisplay = info.info.x11.display;
  pXWindow = info.info.x11.window;
  return pDisplay != nullptr;
}
}  // namespace

bool X11WindowProperties::SetTitles(SDL_Window* pWindow, const std::string& pUtf8Title) {
  Display* display = nullptr;
  Window window = 0;
  if (!X11Window(pWindow, display, window)) return false;
  char* text = const_cast<char*>(pUtf8Title.c_str());
  XTextProperty property;
  if (Xutf8TextListToTextProperty(display, &text, 1, XStdICCTextStyle, &property) != Success) return false;
  XSetWMName(display, window, &property);
  XSetWMIconName(display, window, &property);
  // Xlib allocated the converted text; it is freed once both names have been set from it.
  XFree(property.value);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  // The length is in bytes, without a terminating zero.
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON_NAME", False), utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(pUtf8Title.data()), static_cast<int>(pUtf8Title.size()));
  XFlush(display);
  return true;
}

bool X11WindowProperties::SetIcons(SDL_Window* pWindow, const std::vector<PixelImage>& pIcons) {
  Display* display = nullptr;
  Window window = 0;
  if (pIcons.empty() || !X11Window(pWindow, display, window)) return false;
  // Width, height, then the pixels as 0xAARRGGBB, for each picture in turn; Xlib takes 32-bit
  // properties as longs.
  std::vector<unsigned long> data;
  for (const PixelImage& icon : pIcons) {
    data.push_back(static_cast<unsigned long>(icon.mWidth));
    data.push_back(static_cast<unsigned long>(icon.mHeight));
    // Nothing separates the pictures, so a reader finds the next one by width times height. Icons
    // of 16x16 and 32x32 make 2 + 256 + 2 + 1024 = 1284 items.
    data.insert(data.end(), icon.mPixels.begin(), icon.mPixels.end());
  }
  const Atom netWmIcon = XInternAtom(display, "_NET_WM_ICON", False);
  // The length counts 32-bit items, not the bytes they take up in memory.
  XChangeProperty(display, window, netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  XFlush(display);
  return true;
}

// pX and pY are written only on success.
bool X11WindowProperties::FramePosition(SDL_Window* pWindow, int& pX, int& pY) {
  Display* display = nullptr;
  Window window = 0;
  if (!X11Window(pWindow, display, window)) return false;
  Window child = 0;
  int x = 0, y = 0;
  // Asks where the window's own top left pixel lies on the root window; a window manager may have
  // put the window inside a frame, and a position relative to that would not do.
  if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child)) return false;
  // The frame's left, right, top and bottom widths; none without a window manager.
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  if (XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data) {
    if (format == 32 && count == 4) {
      // Xlib hands back 32-bit items as longs, which may be wider than 32 bits. With an inside at
      // (105, 130), a left side of 5 and a top of 30, the frame's corner is (100, 100).
      const long* sides = reinterpret_cast<const long*>(data);
      x -= static_cast<int>(sides[0]);
      y -= static_cast<int>(sides[2]);
    }
    // The data is freed even when its format or count was not the one expected; the inside's
    // position then stands.
    XFree(data);
  }
  pX = x;
  pY = y;
  return true;
}
#else
// Without Xlib the position is left untouched.
bool X11WindowProperties::FramePosition(SDL_Window*, int&, int&) { return false; }
bool X11WindowProperties::SetTitles(SDL_Window*, const std::string&) { return false; }
bool X11WindowProperties::SetIcons(SDL_Window*, const std::vector<PixelImage>&) { return false; }
#endif

}  // namespace platform
