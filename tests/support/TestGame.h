#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "services/SoundManager.h"
#include "platform/Color.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/Vector3.h"
#include "support/ErrorLogGuard.h"

namespace platform {
class Object;
class RecordingAudioDevice;
struct PixelImage;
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
    // Starts in the game scene at this difficulty (1 to 3) and mPlayLevel, as --play D:L does.
    std::optional<int> mPlayDifficulty;
    int mPlayLevel = 1;
    bool mDeveloper = false;  // the menu shows the checking tool's button, as --developer does
    // "house" switches the house advert on, as --adverts house does; empty: the build's network.
    std::string mAdverts;
    // A store page for the rating prompt, which a build without one never shows.
    std::optional<std::string> mStoreLink;
  };
  // The store page tests give the rating prompt.
  static constexpr const char* kTestStoreLink = "https://store.example/idiom-hunt";
  TestGame();
  explicit TestGame(const Config& pConfig);
  ~TestGame();

  bool Started() const { return mStarted; }
  void Step(int pFrames = 1);
  void StepSeconds(float pSeconds);
  platform::Engine& GetEngine() { return mApp->GetEngine(); }
  platform::RecordingAudioDevice& GetAudio();
  // Every start of the sound pType recorded so far, in order.
  std::vector<platform::AudioCall> PlaysOf(SoundType pType);
  int PlayCount(SoundType pType) { return static_cast<int>(PlaysOf(pType).size()); }
  platform::Object* Find(const std::string& pName);
  const std::filesystem::path& GetDataDir() const { return mDataDir; }
  // Presses and releases at a canvas point, one frame each.
  void Tap(float pX, float pY);
  void TapObject(const platform::Object* pObject);
  // One touch report of finger 0 at a canvas point (canvas units, origin at the centre), sent
  // in screen pixels as the touch screen reports it; then one frame.
  void Touch(platform::TouchPhase pPhase, const platform::Vector3& pCanvas);
  // A whole gesture: press at pFrom, pFrames moves in even steps to pTo (a frame each), release
  // at pTo.
  void Drag(const platform::Vector3& pFrom, const platform::Vector3& pTo, int pFrames = 6);
  // Drags over every idiom of the level in play, as the state dump finds them, until it is won.
  void WinLevel();
  // The screen pixel (origin at the bottom left) of a canvas point.
  static platform::Vector3 CanvasToScreen(const platform::Vector3& pCanvas);
  // Ends the level in play as won or lost and waits until its result screen is ready; the
  // house advert over a run's first result screen is closed as a player would. Returns the
  // result screen, or null.
  platform::Object* ShowResult(bool pIsWin);
  // Writes a PNG of the current frame.
  bool Screenshot(const std::string& pFile);
  // The current frame's pixels.
  bool ReadFrame(platform::PixelImage& pOut);
  // The mean of the current frame's red, green and blue, 0 (black) to 1 (white).
  float MeanBrightness();
  // The lines the renderer breaks a text object's text into, at the size it is drawn.
  std::vector<std::string> WrappedLines(const platform::Object* pText);
  // How the text of pText stands out from what is drawn under it: the contrast ratio (1 to 21)
  // of its colour against the mean of the pixels its letters cover, read from two frames, one
  // with the text and one without. 0 when the text draws nothing.
  double DrawnTextContrast(platform::Object* pText);
  // The same for letters of the colour pInk that pObject draws (a picture of words).
  double DrawnContrast(platform::Object* pObject, const platform::Color& pInk);
  // The canvas rectangle (left, bottom, right, top) of the pixels pObject draws, read from two
  // frames, one with it and one without; false when it draws nothing.
  bool DrawnBounds(platform::Object* pObject, float pBounds[4]);

  platform::Log::Capture mLog;

 private:
  // Two frames, with pObject and without it, and the pixels that pObject alone draws.
  bool ReadOwnPixels(platform::Object* pObject, platform::PixelImage& pWith, platform::PixelImage& pWithout,
                     std::vector<bool>& pDrawn);

  std::unique_ptr<GameApp> mApp;
  std::filesystem::path mDataDir;
  bool mOwnsDataDir = false;
  bool mStarted = false;
};

// Where a test keeps a screenshot named pName: the folder IDIOM_HUNT_SHOT_DIR names, for a
// look, or else a folder of this process under the temporary folder.
std::filesystem::path ShotPath(const std::string& pName);

// A new empty directory under the system's temporary folder.
std::filesystem::path MakeTempDir(const std::string& pPrefix);
