#include "platform/sdl/DesktopBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/sdl/OpenAlAudioDevice.h"
#include "platform/sdl/PixelImage.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/WindowPlacement.h"
#include "platform/sdl/X11WindowProperties.h"

namespace platform {

struct DesktopBackend::Impl {
  int mWidth = 0;
  int mHeight = 0;
  float mScale = 1;
  SDL_Window* mWindow = nullptr;
  std::unique_ptr<SdlRenderer> mRenderer;
  std::unique_ptr<OpenAlAudioDevice> mAudio;
  bool mMinimized = false;
  // The window's place when it does not fill the screen, and whether it does; with mRemember
  // they are kept in the store, mSaveAt (performance-counter seconds, 0: nothing to keep)
  // after they last changed, so that a window being dragged does not write at every step.
  WindowPlacement::Area mWindowed;
  bool mFullscreen = false;
  bool mRemember = false;
  double mSaveAt = 0;
  // SDL's finger ids are large numbers; the game gets small ones, reused once a finger lifts.
  std::map<SDL_FingerID, int> mFingers;
  Uint64 mLastFrame = 0;
  double mNextDeadline = 0;  // in performance-counter seconds
  double mQuiet = 0;         // the game's quiet seconds after this frame
  double mTimerSeconds = 0;  // the timer the last quiet sleep waited for (0: none)
  // Frames drawn and skipped since the last report (--verbose: one a second).
  long mDrawn = 0;
  long mSkipped = 0;
  double mReportAt = 0;

  ~Impl() {
    if (mSaveAt > 0) SavePlacement();
    mRenderer.reset();
    if (mWindow) SDL_DestroyWindow(mWindow);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // Only SDL_Quit lets go of what the video subsystem set up around it (its D-Bus link).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }

  static double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
  }

  static int TargetFrameRate() {
    int rate = Application::GetTargetFrameRate();
    return rate > 0 ? rate : 60;
  }

  int FingerId(SDL_FingerID pFinger, bool pAdd) {
    auto it = mFingers.find(pFinger);
    if (it != mFingers.end()) return it->second;
    if (!pAdd) return -1;
    int id = 0;
    while (std::any_of(mFingers.begin(), mFingers.end(), [id](const auto& f) { return f.second == id; })) ++id;
    mFingers[pFinger] = id;
    return id;
  }

  void QueueFinger(const SDL_TouchFingerEvent& pEvent) {
    bool down = pEvent.type == SDL_FINGERDOWN;
    int id = FingerId(pEvent.fingerId, down);
    if (id < 0) return;  // a finger that went down before the window had it
    int ww = 0, wh = 0;
    SDL_GetWindowSize(mWindow, &ww, &wh);
    float x = 0, y = 0;
    mRenderer->WindowToFrame(pEvent.x * static_cast<float>(ww), pEvent.y * static_cast<float>(wh), x, y);
    TouchPhase phase = down                          ? TouchPhase::kBegan
                       : pEvent.type == SDL_FINGERUP ? TouchPhase::kEnded
                                                     : TouchPhase::kMoved;
    Input::QueueTouch(phase, x, static_cast<float>(mHeight) - y, id);
    if (pEvent.type == SDL_FINGERUP) mFingers.erase(pEvent.fingerId);
  }

  // Mouse events arrive in window coordinates; the game wants the phone's pixel under the
  // middle of the window pixel, from the bottom left.
  void MousePosition(int pX, int pY, float& pOutX, float& pOutY) const {
    float y = 0;
    mRenderer->WindowToFrame(static_cast<float>(pX) + 0.5f, static_cast<float>(pY) + 0.5f, pOutX, y);
    pOutY = static_cast<float>(mHeight) - y;
  }

  // Sleeps until pUntil (performance-counter seconds); from pWakeFrom on, an event arriving ends
  // the sleep early, so that a still screen answers a touch at once, yet a stream of events
  // (a mouse moving over it) cannot run frames faster than twice the frame rate.
  static void WaitUntil(double pUntil, double pWakeFrom) {
    auto milliseconds = [](double pSeconds) { return static_cast<int>(pSeconds * 1000.0); };
    double now = Now();
    // A deadline already passed waits for nothing (a negative wait would be a month's sleep).
    if (pWakeFrom > now + 0.0005 && pUntil > now) {
      SDL_Delay(static_cast<Uint32>(milliseconds(std::min(pWakeFrom, pUntil) - now)));
      now = Now();
    }
    if (pUntil - now <= 0.0005) return;
    if (pWakeFrom < pUntil) {
      SDL_WaitEventTimeout(nullptr, milliseconds(pUntil - now));
    } else {
      SDL_Delay(static_cast<Uint32>(milliseconds(pUntil - now)));
    }
  }

  // The game is still and the window shows its frame: nothing to do until an event arrives or
  // the game's next timer is due. Events still wake no sooner than half a frame after the last
  // frame began, so that a mouse moving over the window does not run frames without end.
  void SleepQuietly(double pPeriod) {
    double frameStart = static_cast<double>(mLastFrame) / static_cast<double>(SDL_GetPerformanceFrequency());
    double now = Now();
    if (frameStart + pPeriod * 0.5 > now) SDL_Delay(static_cast<Uint32>((frameStart + pPeriod * 0.5 - now) * 1000.0));
    mTimerSeconds = std::isfinite(mQuiet) ? mQuiet : 0;
    if (mTimerSeconds > 0) {
      double left = frameStart + mTimerSeconds - Now();
      if (left > 0.0005) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(left * 1000.0)));
    } else {
      SDL_WaitEvent(nullptr);
    }
    mNextDeadline = 0;  // the frame rate counts afresh from the next frame
  }

  void CountFrame(bool pDrawn) {
    ++(pDrawn ? mDrawn : mSkipped);
    double now = Now();
    if (mReportAt == 0) mReportAt = now + 1;
    if (now < mReportAt) return;
    Log::Debug("frames: " + std::to_string(mDrawn) + " drawn, " + std::to_string(mSkipped) +
               " skipped in the last second");
    mDrawn = mSkipped = 0;
    mReportAt = now + 1;
  }

  // False when the window is being closed.
  bool OnWindowEvent(const SDL_WindowEvent& pEvent) {
    switch (pEvent.event) {
      case SDL_WINDOWEVENT_CLOSE:
        return false;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        mMinimized = true;
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_EXPOSED:
        mMinimized = false;
        mRenderer->InvalidateWindow();
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The renderer draws the phone's screen at the new size, letterboxed.
        Log::Debug("window resized to " + std::to_string(pEvent.data1) + "x" + std::to_string(pEvent.data2));
        mRenderer->InvalidateWindow();
        PlacementChanged();
        break;
      case SDL_WINDOWEVENT_MOVED:
        PlacementChanged();
        break;
      default:
        break;
    }
    return true;
  }

  // Mouse, touch, keys, typed text and the wheel, for Input. The mouse events SDL makes of
  // touches are left out: the touches come on their own.
  void QueueInput(const SDL_Event& pEvent) {
    float x = 0, y = 0;
    switch (pEvent.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (pEvent.button.which == SDL_TOUCH_MOUSEID || pEvent.button.button != SDL_BUTTON_LEFT) break;
        MousePosition(pEvent.button.x, pEvent.button.y, x, y);
        Input::QueueMouseButton(pEvent.type == SDL_MOUSEBUTTONDOWN, x, y);
        break;
      case SDL_MOUSEMOTION:
        if (pEvent.motion.which == SDL_TOUCH_MOUSEID) break;
        MousePosition(pEvent.motion.x, pEvent.motion.y, x, y);
        Input::QueueMouseMove(x, y);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        QueueFinger(pEvent.tfinger);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        QueueKey(pEvent.key);
        break;
      case SDL_TEXTINPUT:
        Input::QueueText(pEvent.text.text);
        break;
      case SDL_MOUSEWHEEL:
        if (pEvent.wheel.which == SDL_TOUCH_MOUSEID) break;
        Input::QueueWheel(
            static_cast<float>(pEvent.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -pEvent.wheel.y : pEvent.wheel.y));
        break;
      default:
        break;
    }
  }

  void QueueKey(const SDL_KeyboardEvent& pEvent) {
    if (IsFullscreenKey(pEvent.keysym)) {
      if (pEvent.type == SDL_KEYDOWN && !pEvent.repeat) ToggleFullscreen();
      return;
    }
    KeyCode key;
    switch (pEvent.keysym.sym) {
      case SDLK_ESCAPE:
      case SDLK_AC_BACK:
        key = KeyCode::kEscape;
        break;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        key = KeyCode::kReturn;
        break;
      case SDLK_BACKSPACE:
        key = KeyCode::kBackspace;
        break;
      default:
        return;
    }
    bool down = pEvent.type == SDL_KEYDOWN;
    if (down && pEvent.repeat) {
      // A held Backspace keeps deleting; other keys act once per press.
      if (key != KeyCode::kBackspace) return;
      Input::QueueKey(key, false);
    }
    Input::QueueKey(key, down);
  }

  // F11 and Alt+Enter, as desktop games have it. In a page the browser keeps F11 and the
  // page offers its own way to fill the screen.
  static bool IsFullscreenKey(const SDL_Keysym& pKey) {
#ifdef __EMSCRIPTEN__
    (void)pKey;
    return false;
#else
    const bool enter = pKey.sym == SDLK_RETURN || pKey.sym == SDLK_KP_ENTER;
    return pKey.sym == SDLK_F11 || (enter && (pKey.mod & KMOD_ALT) != 0);
#endif
  }

  WindowPlacement::Area WindowArea() const {
    WindowPlacement::Area area;
    if (!X11WindowProperties::FramePosition(mWindow, area.mX, area.mY)) {
      SDL_GetWindowPosition(mWindow, &area.mX, &area.mY);
    }
    SDL_GetWindowSize(mWindow, &area.mWidth, &area.mHeight);
    return area;
  }

  // The place the window comes back to: a maximized window's is the one it had before.
  void NoteWindowed() {
    if (!mFullscreen && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_MAXIMIZED) == 0) mWindowed = WindowArea();
  }

  void PlacementChanged() {
    if (mRemember) mSaveAt = Now() + 0.5;
  }

  void SavePlacement() {
    NoteWindowed();
    WindowPlacement{mWindowed, mFullscreen}.Save();
    mSaveAt = 0;
  }

  // The whole display and back, the phone's screen letterboxed in it.
  void ToggleFullscreen() {
    const bool on = !mFullscreen;
    NoteWindowed();
    if (SDL_SetWindowFullscreen(mWindow, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      Log::Error(std::string("cannot change the window's fullscreen state: ") + SDL_GetError());
      return;
    }
    // The window manager gives the window its place back.
    mFullscreen = on;
    Log::Debug(on ? "window fills the screen" : "window back in its place");
    mRenderer->InvalidateWindow();
    PlacementChanged();
  }

  // Every display's bounds and usable area.
  static std::vector<WindowPlacement::Display> Displays() {
    std::vector<WindowPlacement::Display> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect bounds{0, 0, 0, 0}, usable{0, 0, 0, 0};
      if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
      if (SDL_GetDisplayUsableBounds(i, &usable) != 0) usable = bounds;
      displays.push_back({{bounds.x, bounds.y, bounds.w, bounds.h}, {usable.x, usable.y, usable.w, usable.h}});
    }
    return displays;
  }

  // How much the desktop enlarges what it draws. Under Wayland SDL's window sizes are the
  // desktop's own units, which the compositor enlarges already.
  static float DisplayScale() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string(driver) == "wayland") return 1;
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) dpi = 0;
    return DesktopScale([](const char* pVariable) { return std::getenv(pVariable); }, dpi);
  }

  // Where the window opens: where the player left it unless a scale is asked for, or that
  // place is off the displays now or too big for them; else at the default size, centred.
  WindowPlacement InitialPlacement(float pWindowScale) {
    const std::vector<WindowPlacement::Display> displays = Displays();
    WindowPlacement placement;
    mRemember = pWindowScale <= 0;
    if (mRemember) {
      if (std::optional<WindowPlacement> kept = WindowPlacement::Load()) {
        if (kept->FitsOn(displays)) {
          mScale = static_cast<float>(kept->mWindow.mHeight) / static_cast<float>(mHeight);
          return *kept;
        }
        Log::Info("the window's kept place is off the displays or too big for them: it opens at its default");
        placement.mFullscreen = kept->mFullscreen;
      }
    }
    const WindowPlacement::Display first = displays.empty() ? WindowPlacement::Display{} : displays.front();
    mScale = pWindowScale > 0 ? pWindowScale
                              : DefaultWindowScale(mWidth, mHeight, first.mUsable.mWidth, first.mUsable.mHeight,
                                                   DisplayScale());
    WindowPlacement::Area& area = placement.mWindow;
    area.mWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(mWidth) * mScale)));
    area.mHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(mHeight) * mScale)));
    const WindowPlacement::Area& bounds = first.mBounds;
    const bool known = bounds.mWidth > 0 && bounds.mHeight > 0;
    area.mX = known ? bounds.mX + (bounds.mWidth - area.mWidth) / 2 : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    area.mY = known ? bounds.mY + (bounds.mHeight - area.mHeight) / 2 : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    return placement;
  }
};

float DesktopBackend::DefaultWindowScale(int pScreenWidth, int pScreenHeight, int pDesktopWidth, int pDesktopHeight,
                                         float pDesktopScale) {
  if (pScreenWidth <= 0 || pScreenHeight <= 0) return 1;
  const float enlarged = std::isfinite(pDesktopScale) ? std::clamp(pDesktopScale, 1.0f, kMaxDesktopScale) : 1.0f;
  float scale = 960.0f * enlarged / static_cast<float>(pScreenHeight);
  if (pDesktopWidth > 0 && pDesktopHeight > 0) {
    // Room for the title bar and the desktop's panels.
    scale = std::min({scale, 0.92f * static_cast<float>(pDesktopHeight) / static_cast<float>(pScreenHeight),
                      0.92f * static_cast<float>(pDesktopWidth) / static_cast<float>(pScreenWidth)});
  }
  return scale;
}

float DesktopBackend::DesktopScale(const std::function<const char*(const char*)>& pGetenv, float pDpi) {
  for (const char* variable : {"GDK_SCALE", "QT_SCALE_FACTOR"}) {
    const char* text = pGetenv(variable);
    if (!text || !*text) continue;
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    if (*end == '\0' && std::isfinite(value) && value > 0) return std::clamp(value, 1.0f, kMaxDesktopScale);
  }
  const float fromDpi = pDpi / 96.0f;
  return std::isfinite(fromDpi) ? std::clamp(fromDpi, 1.0f, kMaxDesktopScale) : 1.0f;
}

namespace {
// Where no display answers, SDL falls back to a window in memory that nobody sees: the game
// would look started and show nothing. Only a player who names such a driver gets one.
void RefuseUnseenDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) ||
      std::getenv("SDL_VIDEODRIVER"))
    return;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  const char* display = std::getenv("DISPLAY");
  std::string error = std::string("cannot open a window: no display answers (DISPLAY is ") +
                      (display ? "\"" + std::string(display) + "\")" : "not set)");
  Log::Error(error);
  throw std::runtime_error(error);
}
}  // namespace

DesktopBackend::DesktopBackend(int pScreenWidth, int pScreenHeight, float pWindowScale, const WindowNames& pNames,
                               bool pAudioOnStart, bool pOpenGlWindow)
    : mImpl(std::make_unique<Impl>()) {
  Impl& m = *mImpl;
  m.mWidth = pScreenWidth;
  m.mHeight = pScreenHeight;
  // Touches and mouse clicks are told apart by the game; neither may pretend to be the other.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // SDL reads the window's class and app id from these while it starts its video and makes the
  // window. One the player set is kept; ours are taken back once the window is made, so that
  // programs the game starts (the rating prompt's browser) do not inherit them.
  const std::pair<const char*, const std::string&> names[] = {{"SDL_VIDEO_X11_WMCLASS", pNames.mWindowClass},
                                                             {"SDL_VIDEO_WAYLAND_WMCLASS", pNames.mAppId}};
  std::vector<const char*> lent;
  for (const auto& [name, value] : names) {
    if (!value.empty() && !std::getenv(name) && setenv(name, value.c_str(), 1) == 0) lent.push_back(name);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::string error = std::string("cannot open a window (no display?): ") + SDL_GetError();
    Log::Error(error);
    throw std::runtime_error(error);
  }
  RefuseUnseenDriver();
  // The renderer draws in two dimensions and never tests depth: a depth buffer would only cost
  // the time and memory of its making.
  if (pOpenGlWindow) SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  const WindowPlacement placement = m.InitialPlacement(pWindowScale);
  m.mWindowed = placement.mWindow;
  m.mFullscreen = placement.mFullscreen;
  const WindowPlacement::Area& area = placement.mWindow;
  const char* title = pNames.mTitle.empty() ? nullptr : pNames.mTitle.c_str();
  m.mWindow = SDL_CreateWindow(title, area.mX, area.mY, area.mWidth, area.mHeight,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                   (m.mFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) |
                                   (pOpenGlWindow ? SDL_WINDOW_OPENGL : 0));
  if (m.mWindow) m.mRenderer = SdlRenderer::CreateForWindow(m.mWindow, pScreenWidth, pScreenHeight);
  if (!m.mRenderer) {
    std::string error = std::string("cannot open the game window: ") + SDL_GetError();
    Log::Error(error);
    throw std::runtime_error(error);
  }
  for (const char* name : lent) unsetenv(name);
  if (title) X11WindowProperties::SetTitles(m.mWindow, title);
  SDL_StartTextInput();
  m.mAudio = pAudioOnStart ? OpenAlAudioDevice::OpenOnStart() : OpenAlAudioDevice::Open();
  Screen::SetSize(pScreenWidth, pScreenHeight);
  Log::Info("window " + std::to_string(area.mWidth) + "x" + std::to_string(area.mHeight) + " for a screen of " +
            std::to_string(pScreenWidth) + "x" + std::to_string(pScreenHeight) +
            (m.mFullscreen ? ", filling the screen" : ""));
}

DesktopBackend::~DesktopBackend() = default;

void DesktopBackend::SetWindowIcon(const std::vector<std::string>& pPngFiles) {
  std::vector<PixelImage> icons;
  for (const std::string& file : pPngFiles) {
    PixelImage icon;
    if (PixelImage::Load(file, icon)) icons.push_back(std::move(icon));
  }
  if (icons.empty() || X11WindowProperties::SetIcons(mImpl->mWindow, icons)) return;
  // Elsewhere SDL takes a single picture: the largest.
  PixelImage& largest = *std::max_element(icons.begin(), icons.end(), [](const auto& pA, const auto& pB) {
    return pA.mWidth * pA.mHeight < pB.mWidth * pB.mHeight;
  });
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(largest.mPixels.data(), largest.mWidth, largest.mHeight, 32,
                                                            largest.mWidth * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_SetWindowIcon(mImpl->mWindow, surface);
  SDL_FreeSurface(surface);
}

Renderer& DesktopBackend::GetRenderer() { return *mImpl->mRenderer; }
AudioDevice& DesktopBackend::GetAudio() { return *mImpl->mAudio; }
SdlRenderer& DesktopBackend::GetSdlRenderer() { return *mImpl->mRenderer; }
OpenAlAudioDevice& DesktopBackend::GetOpenAlAudio() { return *mImpl->mAudio; }
float DesktopBackend::GetWindowScale() const { return mImpl->mScale; }
bool DesktopBackend::IsMinimized() const { return mImpl->mMinimized; }

bool DesktopBackend::PumpEvents() {
  Impl& m = *mImpl;
  Screen::SetSize(m.mWidth, m.mHeight);
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      open = false;
    } else if (e.type == SDL_WINDOWEVENT) {
      open = m.OnWindowEvent(e.window) && open;
    } else {
      m.QueueInput(e);
    }
  }
  if (m.mSaveAt > 0 && (!open || Impl::Now() >= m.mSaveAt)) m.SavePlacement();
  return open;
}

float DesktopBackend::NextFrameSeconds() {
  Impl& m = *mImpl;
  Uint64 now = SDL_GetPerformanceCounter();
  float seconds = 1.0f / static_cast<float>(Impl::TargetFrameRate());
  if (m.mLastFrame != 0) {
    seconds = static_cast<float>(static_cast<double>(now - m.mLastFrame) /
                                 static_cast<double>(SDL_GetPerformanceFrequency()));
  }
  m.mLastFrame = now;
  float frame = FrameSecondsAfter(seconds, m.mTimerSeconds);
  m.mTimerSeconds = 0;
  return frame;
}

float DesktopBackend::FrameSecondsAfter(double pSeconds, double pTimerSeconds) {
  double longest = static_cast<double>(kMaxFrameSeconds) + std::max(0.0, pTimerSeconds);
  return static_cast<float>(std::clamp(pSeconds, 0.0, longest));
}

void DesktopBackend::SetQuietSeconds(double pSeconds) { mImpl->mQuiet = pSeconds; }

void DesktopBackend::Present() {
  Impl& m = *mImpl;
  // A frame the same as the one in the window is neither drawn nor shown.
  bool drawn = !m.mMinimized && m.mRenderer->PresentToWindow();
  m.CountFrame(drawn);
  double period = 1.0 / Impl::TargetFrameRate();
  if (!drawn && m.mQuiet > 0) {
    m.SleepQuietly(period);
    return;
  }
  // The frame rate is kept here, counted from a running deadline so that it does not drift,
  // unless the game has fallen behind. A renderer with vsync has waited for the display while
  // presenting; the wait here only catches one whose vsync does not wait (a virtual display),
  // so that it never spins. A skipped frame sleeps until the next frame or the next event.
  double now = Impl::Now();
  m.mNextDeadline += period;
  if (m.mNextDeadline < now - period || m.mNextDeadline > now + period) m.mNextDeadline = now + period;
  double slack = drawn && m.mRenderer->HasVsync() ? 0.002 : 0.0;
  double frameStart = static_cast<double>(m.mLastFrame) / static_cast<double>(SDL_GetPerformanceFrequency());
  double wakeFrom = drawn ? m.mNextDeadline : frameStart + period * 0.5;
  Impl::WaitUntil(m.mNextDeadline - slack, wakeFrom);
}

}  // namespace platform
