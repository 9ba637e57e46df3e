#include "app/GameApp.h"

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/InvariantChecker.h"
#include "app/NetworkProbe.h"
#include "app/StateDump.h"
#include "board/Manager.h"
#include "board/lists/WordLists.h"
#include "board/WordData.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "level/GameStartup.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/desktop/LocalLeaderboards.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/MobileAds.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/ProcessState.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/XdgFolder.h"
#include "platform/sdl/DesktopBackend.h"
#ifndef __EMSCRIPTEN__
#include "platform/sdl/FontLocator.h"
#endif
#include "platform/sdl/HeadlessBackend.h"
#include "platform/sdl/LinkOpener.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebBackend.h"
#include "platform/web/WebPage.h"
#endif
#include "records/GameData.h"
#include "results/PlayerInfoUI.h"
#include "services/AdmobManager.h"
#include "services/NativeBridge.h"
#include "services/SoundManager.h"
#include "shell/MainMenu.h"
#include "services/ZebSocial.h"
#include "toolkit/ZebCanvas.h"

#ifndef IDIOM_HUNT_ASSETS
// The last resort of ResourceRoot when the build names no folder; being relative, it is looked up
// from the working directory.
#define IDIOM_HUNT_ASSETS "assets"
#endif

using platform::Application;
using platform::Log;

namespace {
// The languages the game plays in simplified characters; every other plays in traditional.
bool IsSimplified(const std::string& pLanguage) { return pLanguage == "Chinese" || pLanguage == "ChineseSimplified"; }

// What the desktop calls the game's window: its title in the game's language (the name its
// launcher entry gives in that language), and the class and the app id that the entry
// (com.zeb.idiomhunt.desktop, StartupWMClass idiom-hunt) looks for.
platform::DesktopBackend::WindowNames WindowNamesFor(const std::string& pLanguage) {
  std::string title = "Idiom Hunt";
  if (IsSimplified(pLanguage)) title = "成语寻宝";
  if (pLanguage == "ChineseTraditional") title = "成語尋寶";
  return {title, "idiom-hunt", "com.zeb.idiomhunt"};
}

std::string SystemLanguage(const AppOptions& pOptions) {
  if (!pOptions.mLanguage.empty()) return pOptions.mLanguage;
  return LanguageFromEnvironment([](const char* pVariable) { return std::getenv(pVariable); });
}

#ifndef __EMSCRIPTEN__
// What the font must draw: every character of the script's playable idioms, and printable
// ASCII for the numbers, the pinyin and the English texts.
std::u32string CharactersToDraw(bool pSimplified) {
  std::set<char32_t> characters;
  for (char32_t c = 0x20; c < 0x7f; ++c) characters.insert(c);
  const char16_t* const* groups = pSimplified ? wordlists::kPlayableSimplified : wordlists::kPlayableTraditional;
  const int count = pSimplified ? wordlists::kPlayableSimplifiedCount : wordlists::kPlayableTraditionalCount;
  for (int i = 0; i < count; ++i) {
    for (const char16_t* c = groups[i]; *c; ++c) {
      if (*c >= 0x2e80 && (*c < 0xd800 || *c > 0xdfff) && *c != u'\uff0c') characters.insert(*c);
    }
  }
  return {characters.begin(), characters.end()};
}

// The desktop and headless renderers draw with the installed font fontconfig finds for the
// script; where it finds none, the renderer's own default is kept (and says it is missing).
void UseInstalledFont(platform::SdlRenderer& pRenderer, bool pSimplified) {
  const std::string file = platform::FontLocator::Find(pSimplified, CharactersToDraw(pSimplified));
  if (!file.empty()) pRenderer.SetFontFile(file);
  Log::Debug("texts drawn with " + (file.empty() ? std::string(platform::SdlRenderer::kRegularFont) : file));
}
#endif

std::filesystem::path ResourceRoot() {
  if (const char* root = std::getenv("IDIOM_HUNT_ASSETS_DIR")) return root;
  // An installed copy finds its resources beside the binary's folder (<prefix>/bin and
  // <prefix>/share/idiom-hunt), wherever the prefix was moved; a build tree uses the source
  // tree's.
  std::error_code error;
  const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path installed = binary.parent_path().parent_path() / "share" / "idiom-hunt";
    if (std::filesystem::is_regular_file(installed / "GameRes.json", error)) return installed;
  }
  return IDIOM_HUNT_ASSETS;
}
// The four boards under the names the game reports to, titled in the game's script.
platform::LocalLeaderboardSettings LeaderboardSettings(const std::filesystem::path& pDataDir,
                                                       const std::string& pLanguage) {
  bool simplified = IsSimplified(pLanguage);
  platform::LocalLeaderboardSettings settings;
  settings.mDataDir = pDataDir;
  settings.mBoards = {
      {"Mirel_Score", simplified ? "总分" : "總分"},
      {"Mirel_Level01", simplified ? "普通 · 最高关卡" : "普通 · 最高關卡"},
      {"Mirel_Level02", simplified ? "中等 · 最高关卡" : "中等 · 最高關卡"},
      {"Mirel_Level03", simplified ? "发狂 · 最高关卡" : "發狂 · 最高關卡"},
  };
  settings.mScreenTitle = "排行榜";
  settings.mPlayerLabel = "玩家：";
  settings.mNoScore = "—";
  settings.mPanelSprite = GameDefine::GetSpritePath("UI_PanelInfo");
  settings.mBadgeSprite = GameDefine::GetSpritePath("UI_GameCenter");
  settings.mRowSprite = GameDefine::GetSpritePath("UI_HudPill");
  settings.mCloseSprite = GameDefine::GetSpritePath("UI_CloseButton");
  // The game's warm paper and ink.
  settings.mPalette = {.mBackdrop{0.106f, 0.071f, 0.047f, 0.6f},
                       .mPanel{0.99f, 0.96f, 0.9f, 1.0f},
                       .mTitleInk{0.478f, 0.18f, 0.122f, 1.0f},
                       .mInk{0.231f, 0.165f, 0.125f, 1.0f},
                       .mRowFill{1.0f, 0.98f, 0.94f, 1.0f}};
  return settings;
}
}  // namespace

// Start calls this before it configures anything: the link opener, the language and the advert
// settings belong to the same Application and MobileAds that are reset here, and a later call
// would undo them.
void ResetProcessState() {
  platform::ProcessState::ResetAll();
  // Then the engine's queue and services, which the resets above may still have posted to.
  platform::MainThreadQueue::Clear();
  platform::MobileAds::Reset();
  Application::Reset();
}

GameApp::GameApp(AppOptions pOptions) : mOptions(std::move(pOptions)) {}

GameApp::~GameApp() {
  mAutoplayRun.reset();
  mEngine.reset();
  if (platform::LeaderboardService::Get() == mLeaderboards.get()) platform::LeaderboardService::Install(nullptr);
  mLeaderboards.reset();
  // The window keeps its last place in the store as it closes.
  mBackend.reset();
  platform::Prefs::Close();
}

bool GameApp::Start(const std::string& pFirstScene) {
  Log::SetVerbose(mOptions.mVerbose);
  OpenLogFile();
  ResetProcessState();
  RegisterGameComponents();
  platform::Screen::SetSize(mOptions.mScreenWidth, mOptions.mScreenHeight);
  platform::Screen::SetSafeInsets(0, 0);
  const std::string language = SystemLanguage(mOptions);
  ConfigureApplication(language);

  const std::filesystem::path resources = ResourceRoot();
  Log::Debug("resources from " + resources.string());
  // The store first: it keeps where the window was.
  OpenStore(language);
  if (!CreateBackend(resources, language)) return false;
  mBackend->GetRenderer().SetSimplifiedScript(IsSimplified(language));

  std::uint64_t seed = mOptions.mSeed ? *mOptions.mSeed
                                      : static_cast<std::uint64_t>(
                                            std::chrono::steady_clock::now().time_since_epoch().count());
  platform::Random::Seed(seed);

  std::string firstScene = pFirstScene;
  if (mOptions.mPlayDifficulty) {
    GameDefine::kGameDifficulty = static_cast<GameDifficulty>(*mOptions.mPlayDifficulty);
    GameData::kCurrentLevel = mOptions.mPlayLevel;
    firstScene = "GameLayer";
  }
  mEngine = std::make_unique<platform::Engine>(platform::EngineConfig{resources, mBackend.get()});
  GameStartup::Start();
  if (!mEngine->LoadSceneNow(firstScene)) {
    Log::Error("cannot load the first scene \"" + firstScene + "\"");
    return false;
  }
  return true;
}

void GameApp::ConfigureApplication(const std::string& pLanguage) {
  Application::SetSystemLanguage(pLanguage);
#ifdef __EMSCRIPTEN__
  // The site carries the licences of the game and of everything it ships, beside its page.
  PlayerInfoUI::SetLicencesPage(platform::WebPage::SiteAddress("licenses.html"));
#endif
  Application::SetDeveloperMode(mOptions.mDeveloper);
  Application::SetReachabilityProbe(NetworkProbe::ForMode(mOptions.mNetwork));
  platform::HouseAdSettings houseAd;
  // The house advert speaks the game's language, decided when the first scene starts.
  houseAd.mCreative = [] { return GameDefine::GetSpritePath(GameDefine::GetPicNameByName("AD_House")); };
  houseAd.mCloseSprite = GameDefine::GetSpritePath("AD_Close");
  houseAd.mLoadSeconds = mOptions.mAdDelay;
  houseAd.mFailCode = mOptions.mAdFailCode;
  platform::MobileAds::SetHouseAdSettings(std::move(houseAd));
  if (mOptions.mAdverts == "house") AdmobManager::SetAdUnit(AdmobManager::kHouseAdUnit);
  else if (mOptions.mAdverts == "none") AdmobManager::SetAdUnit("");
  if (mOptions.mStoreLink) GameDefine::SetStoreLink(*mOptions.mStoreLink);
  // A bot's answers to the rating prompt open no browser.
  if (!mOptions.mHeadless && !mOptions.mAutoplay) {
#ifdef __EMSCRIPTEN__
    Application::SetLinkOpener(platform::WebPage::OpenLinkInNewTab);
#else
    Application::SetLinkOpener(platform::OpenLinkWithDesktop);
#endif
  }
}

bool GameApp::CreateBackend(const std::filesystem::path& pResources, const std::string& pLanguage) {
  try {
    if (mOptions.mHeadless) {
      auto headless = std::make_unique<platform::HeadlessBackend>(mOptions.mScreenWidth, mOptions.mScreenHeight,
                                                                  mOptions.mRecordSoundCalls);
#ifndef __EMSCRIPTEN__
      UseInstalledFont(headless->GetSdlRenderer(), IsSimplified(pLanguage));
#endif
      mBackend = std::move(headless);
    } else {
#ifdef __EMSCRIPTEN__
      // In a page the canvas is the window; the window scale is CSS pixels per screen pixel.
      mBackend = std::make_unique<platform::WebBackend>(mOptions.mScreenWidth, mOptions.mScreenHeight,
                                                        1.0f / mOptions.mWindowScale, WindowNamesFor(pLanguage));
#else
      auto desktop = std::make_unique<platform::DesktopBackend>(mOptions.mScreenWidth, mOptions.mScreenHeight,
                                                                mOptions.mWindowScale, WindowNamesFor(pLanguage));
      // The sizes a task bar, a title bar and a window switcher show.
      std::vector<std::string> icons;
      for (int size : {16, 32, 48, 128}) {
        icons.push_back((pResources / "GameRes" / "Icon" / ("idiom-hunt-" + std::to_string(size) + ".png")).string());
      }
      desktop->SetWindowIcon(icons);
      UseInstalledFont(desktop->GetSdlRenderer(), IsSimplified(pLanguage));
      mBackend = std::move(desktop);
#endif
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("cannot start: ") + e.what());
    return false;
  }
  return true;
}

void GameApp::OpenLogFile() {
#ifndef __EMSCRIPTEN__
  const std::filesystem::path folder = mOptions.mDataDir.empty()
                                           ? platform::XdgFolder("XDG_STATE_HOME", ".local/state", "idiom-hunt")
                                           : std::filesystem::path(mOptions.mDataDir);
  if (!folder.empty()) mLogFile.Open(folder / "idiom-hunt.log");
#endif
}

void GameApp::OpenStore(const std::string& pLanguage) {
  const std::filesystem::path dataDir = mOptions.mDataDir.empty() ? platform::Prefs::DefaultDataDir("idiom-hunt")
                                                                  : std::filesystem::path(mOptions.mDataDir);
  // Without a home the store would land wherever the game was started: this run keeps its
  // progress in memory instead.
  if (dataDir.empty()) {
    Log::Error(
        "no home directory to keep progress in (HOME and XDG_DATA_HOME are unset or relative, and the user has no "
        "home in the password database); this run keeps its progress in memory only: give --data-dir DIR to keep it");
  } else {
#ifdef __EMSCRIPTEN__
    // The page copies the store file after every write, so each commit must land in the file.
    platform::Prefs::Open(dataDir, platform::Prefs::Journal::kRollback);
#else
    platform::Prefs::Open(dataDir);
#endif
  }
  if (GameDefine::kIOS) {
    mLeaderboards = std::make_unique<platform::LocalLeaderboards>(LeaderboardSettings(dataDir, pLanguage));
    platform::LeaderboardService::Install(mLeaderboards.get());
  }
}

bool GameApp::StepFrame(bool pDraw) {
  if (!mBackend->PumpEvents()) return false;
  mTouchScript.QueueFrame(mFrame);
  mEngine->Step(mBackend->NextFrameSeconds());
  if (mFrame == 0) DeliverNativeMessages();
  if (pDraw) mEngine->Draw();
  // A touch script's touches come by frame: the game sleeps only once the last one is played.
  const auto& touches = mTouchScript.GetReports();
  if (mSleepWhenQuiet && (touches.empty() || mFrame > touches.back().mFrame)) {
    mBackend->SetQuietSeconds(mEngine->GetQuietSeconds());
  }
  mBackend->Present();
  ++mFrame;
  return !Application::IsQuitRequested();
}

// Messages go out in the order of the command line. Without the object or its component they are
// dropped with an error in the log, and the game plays on.
void GameApp::DeliverNativeMessages() {
  if (mOptions.mNativeMessages.empty()) return;
  platform::Object* object = mEngine->FindObject("NativeBridge");
  NativeBridge* bridge = object ? object->GetComponent<NativeBridge>() : nullptr;
  if (!bridge) {
    Log::Error("no \"NativeBridge\" object to take the native messages");
    return;
  }
  for (const std::string& message : mOptions.mNativeMessages) {
    Log::Debug("native message: " + message);
    bridge->PhoneCallMethod(message);
  }
}

int GameApp::Run() {
  if (!mOptions.mTouchScript.empty()) {
    std::string error;
    if (!mTouchScript.Load(mOptions.mTouchScript, error)) {
      std::fprintf(stderr, "idiom-hunt: %s\n", error.c_str());
      return 2;
    }
  }
  if (!Start()) return 1;
  if (mOptions.mAutoplay) return RunAutoplay();
  // Headless runs draw only the frame they save; the window is given every frame and shows
  // those that changed, and a window played by a person sleeps while nothing moves.
  SetSleepWhenQuiet(!mOptions.mHeadless && !mOptions.mFrames);
  while (true) {
    bool last = mOptions.mFrames && mFrame + 1 >= *mOptions.mFrames;
    bool draw = !mOptions.mHeadless || (last && !mOptions.mScreenshot.empty());
    if (!StepFrame(draw) || last) break;
  }
  if (!mOptions.mScreenshot.empty()) {
    if (mOptions.mHeadless && !mOptions.mFrames) mEngine->Draw();
    // The renderer names the file and the reason in the error log.
    if (!mBackend->GetRenderer().SaveScreenshot(mOptions.mScreenshot)) return 1;
  }
  if (!mOptions.mDumpState.empty()) {
    std::string error;
    if (!StateDump::Write(mOptions.mDumpState, error)) {
      Log::Error(error);
      return 1;
    }
  }
  return 0;
}

// What a bot's run carries from one StepAutoplay call to the next. Timing starts when it is built,
// after the first scene has loaded, so loading does not lower the frame rate reported.
struct GameApp::AutoplayRun {
  AutoplayRun(platform::Engine& pEngine, std::uint64_t pSeed) : mPlayer(pEngine, pSeed) {}
  std::chrono::steady_clock::time_point mStarted = std::chrono::steady_clock::now();
  AutoPlayer mPlayer;
  InvariantChecker mChecker;
  int mProgress = 0;              // levels started and decided so far
  long mLastProgressFrame = 0;    // the frame that last changed mProgress
};

// Needs a successful Start, since the bot keeps a reference to the engine. With --seed the bot and
// the boards both repeat; without it the clock is read anew here.
void GameApp::BeginAutoplay() {
  const auto started = std::chrono::steady_clock::now();
  const std::uint64_t seed =
      mOptions.mSeed ? *mOptions.mSeed : static_cast<std::uint64_t>(started.time_since_epoch().count());
  mAutoplayRun = std::make_unique<AutoplayRun>(*mEngine, seed);
}

// Plays one frame and returns true while the run goes on. When it returns false, pLine and pCode
// hold the outcome; until then they are untouched. BeginAutoplay must have been called, and
// mAutoplay must be set.
bool GameApp::StepAutoplay(bool pDraw, std::string& pLine, int& pCode) {
  AutoplayRun& run = *mAutoplayRun;
  InvariantChecker& checker = run.mChecker;
  const long levels = *mOptions.mAutoplay;
  run.mPlayer.BeforeFrame();
  bool open = StepFrame(pDraw);
  // The rules are checked after the step, on the state the frame left. StepFrame has already
  // counted that frame, hence mFrame - 1: a rule broken in the very first frame is reported at
  // frame 0.
  if (open && !checker.Check()) {
    pLine = "autoplay: invariant violated at frame " + std::to_string(mFrame - 1) + ": " + checker.GetViolation();
    pCode = 1;
    // The level as it was, for the bug report.
    std::string error;
    // A dump that fails is only logged, so the broken rule remains the result of the run.
    if (!mOptions.mDumpState.empty() && !StateDump::Write(mOptions.mDumpState, error)) Log::Error(error);
    return false;
  }
  // A bot that sees no level start or end for this long is stuck (a screen it cannot get past,
  // a scene that does not load): it says so rather than play on for ever.
  constexpr long kStallFrames = 20000;
  // The sum changes at a level's start as well as at its end, so either restarts the wait. If it
  // last changed with mFrame at 500, the run counts as stalled when mFrame reaches 20501.
  if (const int progress = checker.GetStarted() + checker.GetDecided(); progress != run.mProgress) {
    run.mProgress = progress;
    run.mLastProgressFrame = mFrame;
  }
  if (open && mFrame - run.mLastProgressFrame > kStallFrames) {
    pLine = "autoplay: stalled at frame " + std::to_string(mFrame - 1) + ": no level started or ended in " +
            std::to_string(kStallFrames) + " frames (scene " + mEngine->GetSceneName() + ")";
    pCode = 1;
    return false;
  }
  // The last level counts once its result shows.
  bool done = !open || (checker.GetDecided() >= levels && GameDefine::kGameState == GameState::kInGameOver) ||
              (mOptions.mFrames && mFrame >= *mOptions.mFrames);
  // Three things end a run: the game closing, enough levels decided with the result state reached,
  // or the --frames limit. Each of them gets the summary below.
  if (!done) return true;

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - run.mStarted).count();
  const auto& won = checker.GetWon();
  const auto& lost = checker.GetLost();
  const auto& records = checker.GetRecords();
  const AutoPlayer::Tally& tally = run.mPlayer.GetTally();
  char line[1024];
  std::snprintf(
      line, sizeof line,
      "autoplay: %d levels (easy %d won %d lost, medium %d won %d lost, hard %d won %d lost), %ld frames in %.1f s "
      "(%.0f frames/s), records %d/%d/%d, score %lld, title %s; pressed: %d pauses, %d restarts, %d hints, "
      "%d wrong runs, %d next, %d replays, %d menus, %d sound, %d dialogs, %d adverts",
      checker.GetDecided(), won[0], lost[0], won[1], lost[1], won[2], lost[2], mFrame, seconds,
      seconds > 0 ? static_cast<double>(mFrame) / seconds : 0.0, records[0], records[1], records[2],
      static_cast<long long>(checker.GetScore()), checker.GetTitle().c_str(), tally.mPauses, tally.mRestarts,
      tally.mHints, tally.mWrongRuns, tally.mNext, tally.mReplays, tally.mMenus, tally.mSoundToggles, tally.mDialogs,
      tally.mAdverts);
  pLine = line;
  // A run cut short by closing or by the frame limit fails: 7 levels of 10 give code 1, while 10
  // or more give 0.
  pCode = checker.GetDecided() < levels ? 1 : 0;
  return false;
}

int GameApp::RunAutoplay() {
  BeginAutoplay();
  std::string line;
  int code = 0;
  while (StepAutoplay(!mOptions.mHeadless, line, code)) {
  }
  // A broken rule or a stall is the whole story: no summary follows it.
  if (line.rfind("autoplay: invariant violated", 0) == 0 || line.rfind("autoplay: stalled", 0) == 0) {
    // The start of the line tells these cases apart, because code 1 is also what a run short of
    // its levels returns, and that one still prints its summary.
    std::fprintf(stderr, "%s\n", line.c_str());
    return code;
  }
  std::printf("%s\n", line.c_str());
  // Flushed so that the summary comes before the message on stderr when both go to the same place.
  std::fflush(stdout);
  if (code != 0) {
    std::fprintf(stderr, "autoplay: stopped after %d of %ld levels\n", mAutoplayRun->mChecker.GetDecided(),
                 *mOptions.mAutoplay);
  }
  return code;
}
