// The game in a browser page. main() reads the page (its canvas, query and languages), asks
// the page for the data packs of the chosen script, and the page calls idiom_hunt_start once
// the menu's are in (the level's follow behind the menu); from then on the browser calls one
// frame per display refresh.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/StateDump.h"
#include "app/WebOptions.h"
#include "level/GameLayer.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebPage.h"
#include "play/GameUI.h"
#include "services/AdmobManager.h"

using platform::Log;
using platform::WebPage;

namespace {
// Where the page mounts the browser's lasting store, and where a test run keeps its own in
// memory only.
constexpr const char* kDataDir = "/data";
constexpr const char* kRunDataDir = "/run-store";
// A bot's frames are stepped as fast as they go, for this long per display refresh.
constexpr double kAutoplayMillisecondsPerRefresh = 12.0;

AppOptions sOptions;
std::unique_ptr<GameApp> sApp;
bool sBackPressed = false;
bool sFirstFrameShown = false;
// The browser stopped calling frames while the game is quiet; the timer wakes it when the
// game's next timer is due (0: no timer).
bool sSleeping = false;
int sWakeTimer = 0;
// What the game's start and its first frame cost, for the page to report.
double sStartMs = 0;

EM_JS(void, JsLoadPacks, (const char* pNames, const char* pLater), {
  var list = function(p) { return UTF8ToString(p).split(",").filter(function(n) { return n; }); };
  Module["idiomHuntLoadPacks"](list(pNames), list(pLater));
});
EM_JS(int, JsLevelPacksArriving, (int pSoundsToo), { return Module["idiomHuntLevelPacksArriving"](pSoundsToo); });
EM_JS(void, JsFlushStore, (), { Module["idiomHuntFlushStore"](); });
EM_JS(void, JsFirstFrame, (double pStartMs, double pFrameMs), { Module["idiomHuntFirstFrame"](pStartMs, pFrameMs); });
EM_JS(void, JsAutoplayDone, (const char* pLine, int pCode), { Module["idiomHuntAutoplayDone"](UTF8ToString(pLine), pCode); });
EM_JS(void, JsRearmBack, (), { Module["idiomHuntRearmBack"](); });
EM_JS(void, JsLeavePage, (), { Module["idiomHuntLeave"](); });
EM_JS(void, JsStartFailed, (), { Module["idiomHuntStartFailed"](); });
// Whatever the player does on the page, and the page changing size, wakes a sleeping game
// before the browser hands the event on, so the frame that follows sees it.
EM_JS(void, JsWakeOnInput, (), {
  var wake = function() { Module["_idiom_hunt_wake"](); };
  ["pointerdown", "pointermove", "pointerup", "pointercancel", "touchstart", "touchmove", "touchend", "touchcancel",
   "mousedown", "mousemove", "mouseup", "wheel", "keydown", "keyup", "resize", "focus"]
      .forEach(function(name) { window.addEventListener(name, wake, {capture: true, passive: true}); });
});
EM_JS(int, JsSetWakeTimer, (double pMilliseconds), {
  return setTimeout(function() { Module["_idiom_hunt_wake"](); }, pMilliseconds);
});
EM_JS(void, JsClearWakeTimer, (int pTimer), { clearTimeout(pTimer); });
EM_JS(void, JsLanguage, (const char* pName), { Module["idiomHuntLanguage"](UTF8ToString(pName)); });
EM_JS(void, JsLevelWon, (), { Module["idiomHuntLevelWon"](); });

bool sLevelWonTold = false;

platform::WebBackend* Backend() { return sApp ? dynamic_cast<platform::WebBackend*>(&sApp->GetBackend()) : nullptr; }

// The phone's screen, chosen once at start-up for both orientations: the portrait view of the
// page at the device's pixels, so that turning the phone only moves the letterbox. A page that
// starts upright uses its canvas; one that starts on its side estimates the upright view from
// the device's screen, less the band the browser's own bars take (as wide as in landscape),
// and never taller than the canvas is wide. A tablet's screen is used whole, down to 3:4 (the
// tablet layouts' shape); a screen wider than that gets a 3:4 frame.
void ScreenFromCanvas(AppOptions& pOptions) {
  double width = 0, height = 0;
  WebPage::CanvasSize(width, height);
  double shortSide = std::min(width, height), longSide = std::max(width, height);
  if (width > height) {
    double screenWidth = 0, screenHeight = 0;
    WebPage::DeviceScreenSize(screenWidth, screenHeight);
    double screenShort = std::min(screenWidth, screenHeight), screenLong = std::max(screenWidth, screenHeight);
    if (screenShort >= shortSide && screenLong >= longSide) {
      double bars = screenShort - shortSide;
      shortSide = screenShort;
      longSide = std::min(longSide, screenLong - bars);
    }
  }
  float ratio = WebPage::DevicePixelRatio();
  int pixelWidth = static_cast<int>(std::floor(shortSide * ratio));
  int pixelHeight = static_cast<int>(std::floor(longSide * ratio));
  if (pixelWidth < 100 || pixelHeight < 100) return;  // no layout yet: keep the default phone
  if (pixelWidth * 4 > pixelHeight * 3) pixelWidth = pixelHeight * 3 / 4;
  pOptions.mScreenWidth = std::min(pixelWidth, 8192);
  pOptions.mScreenHeight = std::min(pixelHeight, 8192);
}

// The page hears of the player's first won level (it asks the browser to keep the store then).
void TellFirstWin() {
  if (sLevelWonTold || sOptions.mAutoplay || !GameLayer::pInstance || !GameLayer::pInstance->mIsWin) return;
  sLevelWonTold = true;
  JsLevelWon();
}

void Wake() {
  if (!sSleeping) return;
  sSleeping = false;
  if (platform::WebBackend* backend = Backend()) backend->RestSound(false);
  if (sWakeTimer) JsClearWakeTimer(sWakeTimer);
  sWakeTimer = 0;
  emscripten_resume_main_loop();
}

// Stops the browser's frames while the game is quiet, until input, or its next timer.
void Sleep(platform::WebBackend& pBackend) {
  const double seconds = pBackend.GetQuietSeconds();
  const bool timed = std::isfinite(seconds);
  pBackend.SleptFor(timed ? seconds : 0);
  pBackend.RestSound(true);
  emscripten_pause_main_loop();
  sSleeping = true;
  if (timed) sWakeTimer = JsSetWakeTimer(seconds * 1000.0);
}

void Frame() {
  if (!sApp) return;
  platform::WebBackend* backend = Backend();
  if (backend && !backend->IsPageVisible()) return;
  bool open = true;
  const double frameStarted = emscripten_get_now();
  if (sOptions.mAutoplay) {
    double until = emscripten_get_now() + kAutoplayMillisecondsPerRefresh;
    std::string line;
    int code = 0;
    do {
      bool last = emscripten_get_now() >= until;
      if (backend) backend->SetShowFrames(last);
      open = sApp->StepAutoplay(last, line, code);
      if (last) break;
    } while (open);
    if (!open) {
      emscripten_cancel_main_loop();
      std::printf("%s\n", line.c_str());
      JsAutoplayDone(line.c_str(), code);
      return;
    }
  } else {
    open = sApp->StepFrame(true);
    if (open && backend && !sBackPressed && backend->MaySleep()) Sleep(*backend);
  }
  if (!sFirstFrameShown) {
    sFirstFrameShown = true;
    JsFirstFrame(sStartMs, emscripten_get_now() - frameStarted);
  }
  TellFirstWin();
  // The back key at the menu quits the game: in a page, that is leaving it, which is the
  // page's business. The game goes on at the menu meanwhile, so a page with nowhere to go back
  // to is still playable, and its history is left alone for the browser's next back.
  const bool leaving = platform::Application::IsQuitRequested();
  if (sBackPressed) {
    // The key is let go a frame after it went down, so the frame between sees it held.
    sBackPressed = false;
    platform::Input::QueueKey(platform::KeyCode::kEscape, false);
    if (!leaving) JsRearmBack();
  }
  if (leaving) {
    platform::Application::CancelQuit();
    JsLeavePage();
  } else if (!open) {
    emscripten_cancel_main_loop();
  }
}
}  // namespace

extern "C" {
// The page's data packs are in: the game starts and the browser starts calling frames.
EMSCRIPTEN_KEEPALIVE void idiom_hunt_start() {
  if (sApp) return;
  const double started = emscripten_get_now();
  // The level's packs come while the menu is on screen; a level chosen before they are in
  // waits behind the curtain, but not for the sounds and the music, which come behind them.
  platform::Resources::SetArrivalCheck([] { return JsLevelPacksArriving(1) == 0; });
  platform::Resources::SetSceneArrivalCheck([] { return JsLevelPacksArriving(0) == 0; });
  sApp = std::make_unique<GameApp>(sOptions);
  const bool ok = sApp->Start();
  sStartMs = emscripten_get_now() - started;
  if (!ok) {
    Log::Error("the game could not start");
    JsStartFailed();
    return;
  }
  if (sOptions.mAutoplay) {
    if (auto* backend = Backend()) backend->SetFixedFrames(true);
    sApp->BeginAutoplay();
  }
  // A committed write reaches the browser's store at once; the page coalesces the copies.
  if (sOptions.mDataDir == kDataDir) platform::Prefs::SetWriteListener([] { JsFlushStore(); });
  if (!sOptions.mAutoplay) {
    sApp->SetSleepWhenQuiet(true);
    JsWakeOnInput();
  }
  emscripten_set_main_loop(Frame, 0, false);
}

// A hidden page stops its frames and sound, and a level in play comes back paused.
EMSCRIPTEN_KEEPALIVE void idiom_hunt_page_visible(int pVisible) {
  if (auto* backend = Backend()) backend->SetPageVisible(pVisible != 0);
  Wake();
  GameUI* hud = GameLayer::pInstance ? GameLayer::pInstance->mGameUI : nullptr;
  if (!pVisible && sApp && !sOptions.mAutoplay && hud) hud->PauseForInterruption();
}

// The browser's back button: the phone's back key.
EMSCRIPTEN_KEEPALIVE void idiom_hunt_back() {
  platform::Input::QueueKey(platform::KeyCode::kEscape, true);
  sBackPressed = true;
  Wake();
}

// One of the packs that follow the menu is in: the whole font replaces the menu's cut once it
// has come, and the game wakes to draw with it.
EMSCRIPTEN_KEEPALIVE void idiom_hunt_pack_arrived() {
  if (auto* backend = Backend()) backend->TakeFontIfArrived();
  Wake();
}

// Input arrived, or the page changed: a sleeping game runs frames again.
EMSCRIPTEN_KEEPALIVE void idiom_hunt_wake() { Wake(); }

// Frames stepped (pDrawn 0) or drawn into the canvas (1) since the start, for tests.
EMSCRIPTEN_KEEPALIVE double idiom_hunt_frame_count(int pDrawn) {
  platform::WebBackend* backend = Backend();
  if (!backend) return 0;
  return static_cast<double>(pDrawn ? backend->GetDrawnCount() : backend->GetSteppedCount());
}

// The page put another tab's copy of the store in place of this one's: the game merges it and
// writes everything back (a test run, on a store of its own, leaves it as it is). 0 when the
// store could not be written.
EMSCRIPTEN_KEEPALIVE int idiom_hunt_store_rejoin() {
  if (sOptions.mDataDir != kDataDir) return 1;
  return sApp && platform::Prefs::Rejoin() ? 1 : 0;
}

// The running level as the --dump-state object; the string lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* idiom_hunt_dump_state() {
  static std::string json;
  json = sApp ? StateDump::ToJson() : "null";
  return json.c_str();
}
}

int main() {
  sOptions.mDataDir = kDataDir;
  float ratio = WebPage::DevicePixelRatio();
  sOptions.mWindowScale = 1.0f / ratio;
  ScreenFromCanvas(sOptions);
  sOptions.mLanguage = WebOptions::LanguageFromBrowser(WebPage::Languages());
  for (const std::string& complaint : WebOptions::ApplyQuery(WebPage::Query(), sOptions)) {
    Log::Error("query: " + complaint);
  }
  JsLanguage(sOptions.mLanguage.c_str());
  // A link that starts in a given level or lets the bot play is a test run: it keeps a store
  // of its own in memory, so the player's records and book stay as they were. Developer mode
  // plays on the player's store on purpose.
  if ((sOptions.mPlayDifficulty || sOptions.mAutoplay) && !sOptions.mDeveloper) {
    sOptions.mDataDir = kRunDataDir;
    Log::Info("a test run: its store is kept in memory, apart from the player's");
  }
  // A page is never headless; the window scale stays the page's own.
  sOptions.mWindowScale = 1.0f / ratio;
  Log::Info("screen " + std::to_string(sOptions.mScreenWidth) + "x" + std::to_string(sOptions.mScreenHeight) +
            " at pixel ratio " + std::to_string(ratio) + ", language " + sOptions.mLanguage);
  WebPage::SetLanguage(WebOptions::PageLanguage(sOptions.mLanguage));
  // A game that starts in a level, or a bot, has every pack before it starts.
  std::vector<std::string> first = WebOptions::PacksFor(sOptions.mLanguage);
  // Adverts show where the query asks for the house advert or the build has a network.
  const bool adverts = sOptions.mAdverts == "house" || (sOptions.mAdverts != "none" && *AdmobManager::BuildAdUnit());
  std::vector<std::string> later = WebOptions::LevelPacksFor(sOptions.mLanguage, adverts);
  if (sOptions.mPlayDifficulty || sOptions.mAutoplay) {
    first.insert(first.end(), later.begin(), later.end());
    later.clear();
  }
  auto joined = [](const std::vector<std::string>& pPacks) {
    std::string text;
    for (const std::string& pack : pPacks) text += (text.empty() ? "" : ",") + pack;
    return text;
  };
  JsLoadPacks(joined(first).c_str(), joined(later).c_str());
  return 0;
}
