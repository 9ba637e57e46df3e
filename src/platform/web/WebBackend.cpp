#include "platform/web/WebBackend.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/sdl/DesktopBackend.h"
#include "platform/sdl/OpenAlAudioDevice.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/web/WebPage.h"

namespace platform {
namespace {
// OpenAL's audio contexts are the browser's AudioContexts: suspending them silences every
// voice at once and keeps their play positions.
EM_JS(void, SetAudioRunning, (int pRunning), {
  if (typeof AL === "undefined" || !AL.contexts) return;
  for (var id in AL.contexts) {
    var context = AL.contexts[id] && AL.contexts[id].audioCtx;
    if (!context) continue;
    if (pRunning && context.state === "suspended") context.resume().catch(function() {});
    if (!pRunning && context.state === "running") context.suspend().catch(function() {});
  }
});

// Browsers let an AudioContext play only once the player has touched the page, and making one
// costs the start time: the sound device opens at the first touch, click or key, and any
// context still suspended is resumed, until every one runs.
EM_JS(void, UnlockAudioOnFirstGesture, (), {
  var events = ["pointerdown", "touchend", "mousedown", "keydown"];
  var opened = false;
  function unlock() {
    if (document.visibilityState === "hidden") return;
    if (!opened) {
      opened = true;
      Module["_idiom_hunt_open_sound"]();
    }
    var waiting = false;
    if (typeof AL !== "undefined" && AL.contexts) {
      for (var id in AL.contexts) {
        var context = AL.contexts[id] && AL.contexts[id].audioCtx;
        if (context && context.state !== "running") {
          waiting = true;
          context.resume().catch(function() {});
        }
      }
    }
    if (!waiting) events.forEach(function(e) { window.removeEventListener(e, unlock, true); });
  }
  events.forEach(function(e) { window.addEventListener(e, unlock, true); });
});

WebBackend* sCurrent = nullptr;
}  // namespace

WebBackend::WebBackend(int pScreenWidth, int pScreenHeight, float pDevicePixelRatio,
                       const DesktopBackend::WindowNames& pNames) {
  float ratio = pDevicePixelRatio > 0 ? pDevicePixelRatio : 1.0f;
  // The window is sized in CSS pixels; SDL makes the canvas that times the pixel ratio. SDL's
  // drawing without WebGL fills only the window's CSS size, so there the canvas keeps to it.
  if (!WebPage::HasWebGl()) SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
  mDesktop = std::make_unique<DesktopBackend>(pScreenWidth, pScreenHeight, 1.0f / ratio, pNames, true);
  mDesktop->GetSdlRenderer().SetFontFile(kFontFile);

  // The page's safe-area insets in the frame's pixels, where the letterboxed frame meets them.
  double cssWidth = 0, cssHeight = 0, top = 0, bottom = 0;
  WebPage::CanvasSize(cssWidth, cssHeight);
  WebPage::SafeAreaInsets(top, bottom);
  double canvasWidth = cssWidth * ratio, canvasHeight = cssHeight * ratio;
  double scale = std::min(canvasWidth / pScreenWidth, canvasHeight / pScreenHeight);
  if (scale > 0) {
    double band = (canvasHeight - pScreenHeight * scale) / 2;
    auto inFrame = [&](double pCss) { return static_cast<int>(std::lround(std::max(0.0, pCss * ratio - band) / scale)); };
    Screen::SetSafeInsets(inFrame(top), inFrame(bottom));
    Log::Debug("safe-area insets " + std::to_string(Screen::GetSafeTop()) + " px at the top, " +
               std::to_string(Screen::GetSafeBottom()) + " px at the bottom");
  }
  sCurrent = this;
  UnlockAudioOnFirstGesture();
}

WebBackend::~WebBackend() {
  if (sCurrent == this) sCurrent = nullptr;
}

void WebBackend::StartAudio() {
  mDesktop->GetOpenAlAudio().Start();
  // A page hidden before the first touch keeps its sound stopped.
  if (!mVisible) SetAudioRunning(0);
}

Renderer& WebBackend::GetRenderer() { return mDesktop->GetRenderer(); }
AudioDevice& WebBackend::GetAudio() { return mDesktop->GetAudio(); }
bool WebBackend::PumpEvents() {
  mTextField.TakeEvents();
  return mDesktop->PumpEvents();
}

float WebBackend::NextFrameSeconds() {
  double now = emscripten_get_now();
  float seconds = mLastFrame > 0 ? static_cast<float>((now - mLastFrame) / 1000.0) : kFixedFrameSeconds;
  mLastFrame = now;
  if (mFixedFrames) return kFixedFrameSeconds;
  // A page that was hidden, or a long stall, resumes where it stopped rather than jumping.
  return std::clamp(seconds, 0.0f, DesktopBackend::kMaxFrameSeconds);
}

void WebBackend::Present() {
  mTextField.EndFrame(Screen::GetWidth(), Screen::GetHeight());
  if (mVisible && mShowFrames) mDesktop->GetSdlRenderer().PresentToWindow();
}

void WebBackend::SetPageVisible(bool pVisible) {
  if (pVisible == mVisible) return;
  mVisible = pVisible;
  SetAudioRunning(pVisible ? 1 : 0);
  // A page shown again may have lost its canvas's pixels: the next frame is drawn anew.
  if (pVisible) mDesktop->GetSdlRenderer().InvalidateWindow();
  Log::Debug(pVisible ? "page shown: sound resumed" : "page hidden: sound stopped");
}

}  // namespace platform

// The page's first touch: the sound device opens in answer to it.
extern "C" EMSCRIPTEN_KEEPALIVE void idiom_hunt_open_sound() {
  if (platform::sCurrent) platform::sCurrent->StartAudio();
}
