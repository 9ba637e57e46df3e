#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "platform/Log.h"

namespace platform {
class Object;
class RecordingAudioDevice;
}  // namespace platform

// A whole game in the headless backend with a fresh data directory, as a new process would
// start it. Tests step frames, press at canvas points and read objects, logs and stores.
class TestGame {
 public:
  struct Config {
    // Designated initialisers must follow this order.
    std::string mScene = "Menu";
    std::uint64_t mSeed = 7;
    std::string mLanguage = "ChineseSimplified";
    std::string mNetwork = "online";
    int mWidth = 1080;
    int mHeight = 1920;
    std::filesystem::path mDataDir;  // empty: a new temporary one
    std::filesystem::path mResourceRoot;  // empty: the game's assets
  };
  TestGame();
  explicit TestGame(const Config& pConfig);
  ~TestGame();

  bool Started() const { return mStarted; }
  void Step(int pFrames = 1);
  void StepSeconds(float pSeconds);
  platform::Engine& GetEngine() { return mApp->GetEngine(); }
  platform::RecordingAudioDevice& GetAudio();
  platform::Object* Find(const std::string& pName);
  const std::filesystem::path& GetDataDir() const { return mDataDir; }
  // Presses and releases at a canvas point, one frame each.
  void Tap(float pX, float pY);
  void TapObject(const platform::Object* pObject);
  // Writes a PNG of the current frame.
  bool Screenshot(const std::string& pFile);

  platform::Log::Capture mLog;

 private:
  std::unique_ptr<GameApp> mApp;
  std::filesystem::path mDataDir;
  bool mOwnsDataDir = false;
  bool mStarted = false;
};

// A new empty directory under the system's temporary folder.
std::filesystem::path MakeTempDir(const std::string& pPrefix);
