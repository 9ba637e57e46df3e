#include "app/GameApp.h"

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <stdexcept>

#include "app/NetworkProbe.h"
#include "board/WordData.h"
#include "frame/GameDefine.h"
#include "frame/GameLayer.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/sdl/DesktopBackend.h"
#include "platform/sdl/HeadlessBackend.h"
#include "platform/sdl/LinkOpener.h"
#include "platform/sdl/SdlRenderer.h"
#include "results/GameData.h"
#include "services/SoundManager.h"
#include "services/ZebSocial.h"
#include "toolkit/ZebCanvas.h"

#ifndef IDIOM_HUNT_ASSETS
#define IDIOM_HUNT_ASSETS "assets"
#endif

using platform::Application;
using platform::Log;

namespace {
std::string SystemLanguage(const AppOptions& pOptions) {
  if (!pOptions.mLanguage.empty()) return pOptions.mLanguage;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return LanguageFromLocale(value);
  }
  return "English";
}

std::filesystem::path ResourceRoot() {
  // An installed copy finds its resources next to the binary's folder; a build tree uses the
  // source tree's.
  if (const char* root = std::getenv("IDIOM_HUNT_ASSETS_DIR")) return root;
  return IDIOM_HUNT_ASSETS;
}
}  // namespace

void ResetProcessState() {
  GameDefine::ResetForTests();
  ZebCanvas::kCanvasSizeX = 0.0f;
  GameData::kCurrentLevel = 1;
  SoundManager::mIsAblePlayEffect = true;
  SoundManager::mIsAblePlayMusic = true;
  ZebSocial::ResetForTests();
  WordData::mWordList.clear();
  Application::Reset();
}

GameApp::GameApp(AppOptions pOptions) : mOptions(std::move(pOptions)) {}

GameApp::~GameApp() {
  mEngine.reset();
  platform::Prefs::Close();
  mBackend.reset();
}

bool GameApp::Start(const std::string& pFirstScene) {
  Log::SetVerbose(mOptions.mVerbose);
  ResetProcessState();
  RegisterGameComponents();
  platform::Screen::SetSize(mOptions.mScreenWidth, mOptions.mScreenHeight);
  std::string language = SystemLanguage(mOptions);
  Application::SetSystemLanguage(language);
  Application::SetDeveloperMode(mOptions.mDeveloper);
  Application::SetReachabilityProbe(NetworkProbe::ForMode(mOptions.mNetwork));

  try {
    if (mOptions.mHeadless) {
      mBackend = std::make_unique<platform::HeadlessBackend>(mOptions.mScreenWidth, mOptions.mScreenHeight);
    } else {
      mBackend = std::make_unique<platform::DesktopBackend>(mOptions.mScreenWidth, mOptions.mScreenHeight,
                                                            mOptions.mWindowScale);
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("cannot start: ") + e.what());
    return false;
  }
  if (auto* sdl = dynamic_cast<platform::SdlRenderer*>(&mBackend->GetRenderer())) {
    sdl->SetSimplifiedScript(language == "Chinese" || language == "ChineseSimplified");
  }
  if (!mOptions.mHeadless) Application::SetLinkOpener(platform::OpenLinkWithDesktop);

  std::uint64_t seed = mOptions.mSeed ? *mOptions.mSeed
                                      : static_cast<std::uint64_t>(
                                            std::chrono::steady_clock::now().time_since_epoch().count());
  platform::Random::Seed(seed);

  std::filesystem::path dataDir = mOptions.mDataDir.empty() ? platform::Prefs::DefaultDataDir()
                                                            : std::filesystem::path(mOptions.mDataDir);
  platform::Prefs::Open(dataDir);

  mEngine = std::make_unique<platform::Engine>(platform::EngineConfig{ResourceRoot(), mBackend.get()});
  if (!mEngine->LoadSceneNow(pFirstScene)) {
    Log::Error("cannot load the first scene \"" + pFirstScene + "\"");
    return false;
  }
  return true;
}

bool GameApp::StepFrame(bool pDraw) {
  if (!mBackend->PumpEvents()) return false;
  mEngine->Step(mBackend->NextFrameSeconds());
  if (pDraw) mEngine->Draw();
  mBackend->Present();
  ++mFrame;
  return !Application::IsQuitRequested();
}

int GameApp::Run() {
  if (!Start()) return 1;
  // Headless runs draw only the frame they save; the window draws every frame.
  while (true) {
    bool last = mOptions.mFrames && mFrame + 1 >= *mOptions.mFrames;
    bool draw = !mOptions.mHeadless || (last && !mOptions.mScreenshot.empty());
    if (!StepFrame(draw) || last) break;
  }
  if (!mOptions.mScreenshot.empty()) {
    if (mOptions.mHeadless && !mOptions.mFrames) mEngine->Draw();
    if (!mBackend->GetRenderer().SaveScreenshot(mOptions.mScreenshot)) {
      Log::Error("cannot write the screenshot " + mOptions.mScreenshot);
      return 1;
    }
  }
  return 0;
}
