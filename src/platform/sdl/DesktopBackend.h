#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"

namespace platform {

class OpenAlAudioDevice;
class SdlRenderer;

// The backend of the desktop game: an SDL window the shape of the phone, scaled by a window
// scale, in which the game always sees the phone's own pixels; mouse, touch and keys from SDL;
// OpenAL Soft for sound; frames paced to Application::GetTargetFrameRate(). A frame the same
// as the one the window shows is not drawn, and the loop sleeps until the next frame is due or
// an event arrives; when the game is quiet as well (nothing moves, nothing is due), it sleeps
// until an event arrives or the game's next timer is due.
class DesktopBackend : public Backend {
 public:
  // What the desktop calls the window: its title, and the names a launcher entry knows it by,
  // its X11 class (the entry's StartupWMClass) and its Wayland app id (the entry's file name).
  // An empty name leaves SDL's own.
  struct WindowNames {
    std::string mTitle;
    std::string mWindowClass;
    std::string mAppId;
  };
  // Frames last at most this long, so a stall (a dragged window, a breakpoint) is not a jump.
  static constexpr float kMaxFrameSeconds = 0.1f;

  // A window for a phone of pScreenWidth x pScreenHeight pixels, pWindowScale times that size.
  // pWindowScale <= 0 opens it where the player left it (WindowPlacement, kept in the store
  // as it changes) or, the first time, at DefaultWindowScale for the desktop. F11 and
  // Alt+Enter make it fill the screen and give it back its place. Throws std::runtime_error
  // (after logging) when there is no display or the window cannot be made. With
  // pAudioOnStart the sound device opens only at GetOpenAlAudio().Start(), silent till then.
  // With pOpenGlWindow the window is made for OpenGL at once, where the accelerated renderer is
  // sure to be chosen: SDL would otherwise make it again for that renderer.
  DesktopBackend(int pScreenWidth, int pScreenHeight, float pWindowScale = 0, const WindowNames& pNames = {},
                 bool pAudioOnStart = false, bool pOpenGlWindow = false);
  ~DesktopBackend() override;
  DesktopBackend(const DesktopBackend&) = delete;
  DesktopBackend& operator=(const DesktopBackend&) = delete;

  Renderer& GetRenderer() override;
  AudioDevice& GetAudio() override;
  bool PumpEvents() override;
  float NextFrameSeconds() override;
  void Present() override;
  bool IsHeadless() const override { return false; }
  void SetQuietSeconds(double pSeconds) override;

  // The window's icon from PNG files of several sizes; files that cannot be read are logged
  // and left out.
  void SetWindowIcon(const std::vector<std::string>& pPngFiles);

  SdlRenderer& GetSdlRenderer();
  OpenAlAudioDevice& GetOpenAlAudio();
  float GetWindowScale() const;
  bool IsMinimized() const;

  // The most a desktop's scale enlarges the default window.
  static constexpr float kMaxDesktopScale = 4;
  // A window 960 pixels high (540 x 960 for a 1080 x 1920 phone) times the desktop's scale
  // (1 to kMaxDesktopScale), made smaller where the desktop's usable area (pDesktopWidth x
  // pDesktopHeight; 0 when unknown) is not that big.
  static float DefaultWindowScale(int pScreenWidth, int pScreenHeight, int pDesktopWidth, int pDesktopHeight,
                                  float pDesktopScale = 1);
  // How much the desktop enlarges what it draws, 1 to kMaxDesktopScale: GDK_SCALE, else
  // QT_SCALE_FACTOR, as the desktop sets them for its programs (read with pGetenv), else the
  // display's pDpi (0 when unknown) over 96.
  static float DesktopScale(const std::function<const char*(const char*)>& pGetenv, float pDpi);
  // A frame's length from the pSeconds since the last one: at most kMaxFrameSeconds, longer by
  // the pTimerSeconds a quiet sleep waited for a timer, so that the timer's time has passed
  // when the game wakes for it.
  static float FrameSecondsAfter(double pSeconds, double pTimerSeconds);

 private:
  struct Impl;
  std::unique_ptr<Impl> mImpl;
};

}  // namespace platform
