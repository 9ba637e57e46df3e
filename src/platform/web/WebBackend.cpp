#include "platform/web/WebBackend.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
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
// voice at once and keeps their play positions. Each context is told the state wanted
// (FollowAudioState keeps it there).
EM_JS(void, SetAudioRunning, (int pRunning), {
  if (typeof AL === "undefined" || !AL.contexts) return;
  for (var id in AL.contexts) {
    if (AL.contexts[id] && AL.contexts[id].idiomHuntWant) AL.contexts[id].idiomHuntWant(pRunning !== 0);
  }
});

// Browsers let an AudioContext play only once the player has touched the page, and making one
// costs the start time: the sound device opens at the first touch, click or key, and any
// context still suspended is resumed, until every one runs. A finger opens it as it lifts, so
// that the press itself reaches the game's next frame without waiting for the device.
EM_JS(void, UnlockAudioOnFirstGesture, (), {
  var events = ["pointerup", "touchend", "mousedown", "keydown"];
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
// Each audio context is kept in the state last wanted: a suspend asked while a resume is still
// on its way (a page hidden and shown again at once, a still screen right after) may be done
// before it, so a context that lands elsewhere is asked again. OpenAL feeds each context from a
// timer, forty times a second, whether or not it plays; the timer runs only while its context
// runs, so a suspended one (a hidden page, a still screen) costs the page nothing.
EM_JS(void, FollowAudioState, (), {
  if (typeof AL === "undefined" || !AL.contexts) return;
  Object.keys(AL.contexts).forEach(function(id) {
    var context = AL.contexts[id];
    if (!context || !context.audioCtx || context.idiomHuntWant) return;
    var ask = function() {
      var audio = context.audioCtx;
      if (context.idiomHuntWanted === undefined || audio.state === "closed") return;
      if ((audio.state === "running") !== context.idiomHuntWanted) {
        (context.idiomHuntWanted ? audio.resume() : audio.suspend()).catch(function() {});
      }
    };
    context.idiomHuntWant = function(pRunning) {
      context.idiomHuntWanted = pRunning;
      ask();
    };
    var follow = function() {
      var running = context.audioCtx.state === "running";
      if (!running && context.interval) {
        clearInterval(context.interval);
        context.interval = null;
      } else if (running && !context.interval && !AL.paused) {
        context.interval = setInterval(function() { AL.scheduleContextAudio(context); }, AL.QUEUE_INTERVAL);
      }
      ask();
    };
    context.audioCtx.addEventListener("statechange", follow);
    follow();
  });
});

// A running audio context costs the page its rendering even when all it plays is silence: while
// the game sleeps and no voice plays, the contexts rest, and they run again when it wakes.
EM_JS(void, RestAudio, (int pRest), {
  if (typeof AL === "undefined" || !AL.contexts) return;
  Object.keys(AL.contexts).forEach(function(id) {
    var context = AL.contexts[id];
    if (!context || !context.idiomHuntWant) return;
    if (!pRest) {
      if (context.idiomHuntRested) context.idiomHuntWant(true);
      context.idiomHuntRested = false;
      return;
    }
    var playing = Object.keys(context.sources).some(function(s) { return context.sources[s].state === 0x1012; });
    if (playing) return;
    context.idiomHuntRested = true;
    context.idiomHuntWant(false);
  });
});

// The canvas's WebGL context keeps its drawing between frames when asked to, so that a frame
// need only draw where it changed. Asked before SDL makes the context; true when the context
// made has it.
EM_JS(void, AskToPreserveDrawing, (), { EGL.contextAttributes["preserveDrawingBuffer"] = true; });
EM_JS(int, PreservesDrawing, (), {
  var attributes = typeof GLctx !== "undefined" && GLctx && GLctx.getContextAttributes();
  return attributes && attributes["preserveDrawingBuffer"] ? 1 : 0;
});

WebBackend* sCurrent = nullptr;
}  // namespace

WebBackend::WebBackend(int pScreenWidth, int pScreenHeight, float pDevicePixelRatio,
                       const DesktopBackend::WindowNames& pNames) {
  float ratio = pDevicePixelRatio > 0 ? pDevicePixelRatio : 1.0f;
  // The window is sized in CSS pixels; SDL makes the canvas that times the pixel ratio. SDL's
  // drawing without WebGL fills only the window's CSS size, so there the canvas keeps to it.
  const bool webGl = WebPage::HasWebGl();
  if (!webGl) SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
  AskToPreserveDrawing();
  mDesktop = std::make_unique<DesktopBackend>(pScreenWidth, pScreenHeight, 1.0f / ratio, pNames, true, webGl);
  mWholeFont = std::filesystem::exists(kFontFile);
  mDesktop->GetSdlRenderer().SetFontFile(mWholeFont ? kFontFile : kMenuFontFile);
  // Without WebGL the software renderer's own surface keeps the pixels, as on the desktop.
  if (webGl) {
    const bool preserves = PreservesDrawing() != 0;
    mDesktop->GetSdlRenderer().SetWindowKeepsPixels(preserves);
    Log::Debug(preserves ? "the canvas keeps its drawing: frames draw only what changed"
                         : "the canvas does not keep its drawing: every frame is drawn whole");
  }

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

void WebBackend::TakeFontIfArrived() {
  if (mWholeFont || !std::filesystem::exists(kFontFile)) return;
  mWholeFont = true;
  // The menu's cut is the same face: what it drew looks the same in the whole font.
  mDesktop->GetSdlRenderer().WidenFont(kFontFile);
  Log::Info("the whole font is in: every text is drawn with it from now on");
}

void WebBackend::StartAudio() {
  mDesktop->GetOpenAlAudio().Start();
  // The audio contexts exist from here on.
  FollowAudioState();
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
  ++mStepped;
  if (mFixedFrames) return kFixedFrameSeconds;
  // A page that was hidden, or a long stall, resumes where it stopped rather than jumping;
  // after a quiet sleep the frame lasts until the timer it waited for.
  float frame = DesktopBackend::FrameSecondsAfter(seconds, mTimerSeconds);
  mTimerSeconds = 0;
  return frame;
}

void WebBackend::Present() {
  mTextField.EndFrame(Screen::GetWidth(), Screen::GetHeight());
  mShown = mVisible && mShowFrames && mDesktop->GetSdlRenderer().PresentToWindow();
}

long WebBackend::GetDrawnCount() const { return mDesktop->GetSdlRenderer().GetPresentedCount(); }

void WebBackend::RestSound(bool pRest) {
  if (mVisible) RestAudio(pRest ? 1 : 0);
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
