#pragma once
#include <memory>

#include "platform/Backend.h"
#include "platform/sdl/DesktopBackend.h"
#include "platform/web/WebTextField.h"

namespace platform {

// The backend of the game in a browser page. The SDL window is the page's canvas: its pixels
// are the page's CSS pixels times the device's pixel ratio, kept so by SDL when the page is
// resized or the phone turned, and the frame (the phone's screen, fixed at start-up) is
// letterboxed into it. Input, drawing and sound are the desktop backend's; this one paces no
// frames (the browser calls each frame), stops the sound while the page is hidden, and can
// run on fixed 1/60 s frames for bots. A text field on screen gets the page's own input over
// it, for the phone's soft keyboard and input methods.
class WebBackend : public Backend {
 public:
  // Where the page's data packs put the font of the chosen script, and its cut to what the
  // menu shows, which arrives first.
  static constexpr const char* kFontFile = "/fonts/Regular.otf";
  static constexpr const char* kMenuFontFile = "/fonts/Menu.otf";
  static constexpr float kFixedFrameSeconds = 1.0f / 60.0f;

  // A frame of pScreenWidth x pScreenHeight pixels on a canvas of pDevicePixelRatio pixels per
  // CSS pixel; the window's title becomes the page's. Throws std::runtime_error (after
  // logging) when the canvas has no WebGL.
  WebBackend(int pScreenWidth, int pScreenHeight, float pDevicePixelRatio,
             const DesktopBackend::WindowNames& pNames = {});
  ~WebBackend() override;

  Renderer& GetRenderer() override;
  AudioDevice& GetAudio() override;
  bool PumpEvents() override;
  float NextFrameSeconds() override;
  void Present() override;
  bool IsHeadless() const override { return false; }
  void SetQuietSeconds(double pSeconds) override { mQuiet = pSeconds; }
  void ShowTextField(const TextFieldView& pView) override { mTextField.Show(pView); }

  // Draws with the whole font from now on if it has arrived (the menu's cut until then).
  void TakeFontIfArrived();
  // Opens the sound device (the page's first touch does): until then the game plays silently.
  void StartAudio();
  // The page was hidden or shown: a hidden page makes no sound and draws nothing.
  void SetPageVisible(bool pVisible);
  bool IsPageVisible() const { return mVisible; }
  // Every frame lasts kFixedFrameSeconds, whatever the clock says (bots, reproducible runs).
  void SetFixedFrames(bool pFixed) { mFixedFrames = pFixed; }
  // Whether Present shows the frame: a bot steps many undrawn frames per display refresh, and
  // only the drawn one is worth showing.
  void SetShowFrames(bool pShow) { mShowFrames = pShow; }
  // After a frame: whether the page may stop calling frames, the game being quiet and the
  // canvas showing its frame, and for how long (an infinity: until input).
  bool MaySleep() const { return mQuiet > 0 && !mShown; }
  double GetQuietSeconds() const { return mQuiet; }
  // The page stopped calling frames for a while, up to pTimerSeconds (0: until input): the
  // next frame may be that much longer, so that a timer due then has come.
  void SleptFor(double pTimerSeconds) { mTimerSeconds = pTimerSeconds; }
  // The game sleeps (true) or wakes (false): the sound rests meanwhile if nothing plays.
  void RestSound(bool pRest);
  // Frames stepped and frames drawn into the canvas since the start.
  long GetSteppedCount() const { return mStepped; }
  long GetDrawnCount() const;

 private:
  std::unique_ptr<DesktopBackend> mDesktop;
  WebTextField mTextField;
  double mLastFrame = 0;  // performance-clock milliseconds of the last frame's start
  bool mWholeFont = false;  // texts are drawn with kFontFile, not the menu's cut
  bool mVisible = true;
  bool mFixedFrames = false;
  bool mShowFrames = true;
  double mQuiet = 0;
  double mTimerSeconds = 0;
  bool mShown = false;  // the last frame was drawn into the canvas
  long mStepped = 0;
};

}  // namespace platform
