#include "support/TestGame.h"

#include <cstdlib>
#include <random>

#include "level/GameLayer.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Backend.h"
#include "platform/Camera.h"
#include "platform/Drawer.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/sdl/HeadlessBackend.h"
#include "platform/sdl/PixelImage.h"
#include "toolkit/ZebCanvas.h"

std::filesystem::path MakeTempDir(const std::string& pPrefix) {
  std::random_device device;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto dir = std::filesystem::temp_directory_path() / (pPrefix + "-" + std::to_string(device()));
    std::error_code ec;
    if (std::filesystem::create_directory(dir, ec)) return dir;
  }
  return std::filesystem::temp_directory_path() / pPrefix;
}

std::filesystem::path ShotPath(const std::string& pName) {
  const char* dir = std::getenv("IDIOM_HUNT_SHOT_DIR");
  std::filesystem::path folder = dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder / pName;
}

TestGame::TestGame() : TestGame(Config{}) {}

TestGame::TestGame(const Config& pConfig) {
  mDataDir = pConfig.mDataDir;
  if (mDataDir.empty()) {
    mDataDir = MakeTempDir("idiom-hunt-test");
    mOwnsDataDir = true;
  }
  if (!pConfig.mResourceRoot.empty()) setenv("IDIOM_HUNT_ASSETS_DIR", pConfig.mResourceRoot.c_str(), 1);
  else unsetenv("IDIOM_HUNT_ASSETS_DIR");
  AppOptions options;
  options.mHeadless = true;
  options.mRecordSoundCalls = true;
  options.mScreenWidth = pConfig.mWidth;
  options.mScreenHeight = pConfig.mHeight;
  options.mLanguage = pConfig.mLanguage;
  options.mNetwork = pConfig.mNetwork;
  options.mSeed = pConfig.mSeed;
  options.mDataDir = mDataDir.string();
  options.mPlayDifficulty = pConfig.mPlayDifficulty;
  options.mPlayLevel = pConfig.mPlayLevel;
  mApp = std::make_unique<GameApp>(options);
  mStarted = mApp->Start(pConfig.mScene);
}

TestGame::~TestGame() {
  mApp.reset();
  unsetenv("IDIOM_HUNT_ASSETS_DIR");
  if (mOwnsDataDir) {
    std::error_code ec;
    std::filesystem::remove_all(mDataDir, ec);
  }
}

void TestGame::Step(int pFrames) {
  for (int i = 0; i < pFrames; ++i) mApp->StepFrame(false);
}

void TestGame::StepSeconds(float pSeconds) { Step(static_cast<int>(pSeconds * 60.0f + 0.5f)); }

platform::RecordingAudioDevice& TestGame::GetAudio() {
  return static_cast<platform::HeadlessBackend&>(mApp->GetBackend()).GetRecordingAudio();
}

std::vector<platform::AudioCall> TestGame::PlaysOf(SoundType pType) {
  std::vector<platform::AudioCall> plays;
  platform::AudioSource* source = SoundManager::GetIntance()->GetSource(pType);
  if (!source || !source->GetClip()) return plays;
  for (const platform::AudioCall& call : GetAudio().GetCalls()) {
    if (call.mKind == platform::AudioCall::Kind::kPlay && call.mBuffer == source->GetClip()->mBuffer) plays.push_back(call);
  }
  return plays;
}

platform::Object* TestGame::Find(const std::string& pName) {
  if (platform::Object* o = GetEngine().FindPath(pName)) return o;
  return GetEngine().FindObject(pName);
}

void TestGame::Tap(float pX, float pY) {
  platform::Vector3 screen = platform::Camera::WorldToScreenPoint({pX, pY, 0});
  platform::Input::QueueTouch(platform::TouchPhase::kBegan, screen.x, screen.y);
  Step();
  platform::Input::QueueTouch(platform::TouchPhase::kEnded, screen.x, screen.y);
  Step();
}

void TestGame::TapObject(const platform::Object* pObject) {
  platform::Vector3 at = pObject->GetWorldPosition();
  Tap(at.x, at.y);
}

platform::Vector3 TestGame::CanvasToScreen(const platform::Vector3& pCanvas) {
  return ZebCanvas::GetScreenPointByUIPoint(pCanvas);
}

void TestGame::Touch(platform::TouchPhase pPhase, const platform::Vector3& pCanvas) {
  platform::Vector3 screen = CanvasToScreen(pCanvas);
  platform::Input::QueueTouch(pPhase, screen.x, screen.y);
  Step();
}

void TestGame::Drag(const platform::Vector3& pFrom, const platform::Vector3& pTo, int pFrames) {
  Touch(platform::TouchPhase::kBegan, pFrom);
  for (int i = 1; i <= pFrames; ++i) {
    Touch(platform::TouchPhase::kMoved, platform::Vector3::Lerp(pFrom, pTo, static_cast<float>(i) / pFrames));
  }
  Touch(platform::TouchPhase::kEnded, pTo);
}

platform::Object* TestGame::ShowResult(bool pIsWin) {
  if (!GameLayer::pInstance) return nullptr;
  GameLayer::pInstance->LoadGameOver(pIsWin);
  StepSeconds(2.75f);
  if (platform::Object* close = Find("HouseAd/Creative/CloseButton")) {
    TapObject(close);
    StepSeconds(0.5f);
  }
  return Find("Prefab_GameOver(Clone)");
}

bool TestGame::Screenshot(const std::string& pFile) {
  GetEngine().Draw();
  return mApp->GetBackend().GetRenderer().SaveScreenshot(pFile);
}

bool TestGame::ReadFrame(platform::PixelImage& pOut) {
  GetEngine().Draw();
  auto* headless = dynamic_cast<platform::HeadlessBackend*>(&mApp->GetBackend());
  return headless && headless->GetSdlRenderer().ReadFrame(pOut);
}

float TestGame::MeanBrightness() {
  platform::PixelImage frame;
  if (!ReadFrame(frame) || frame.mPixels.empty()) return -1.0f;
  double sum = 0;
  for (std::uint32_t pixel : frame.mPixels) sum += ((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff);
  return static_cast<float>(sum / (3.0 * 255.0 * static_cast<double>(frame.mPixels.size())));
}
