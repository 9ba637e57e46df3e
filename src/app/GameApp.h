#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/TouchScript.h"
#include "platform/LogFile.h"

namespace platform {
class Backend;
class Engine;
class LocalLeaderboards;
}  // namespace platform

// One run of the game: the backend the options ask for, the engine over it, the stored
// preferences, the game's components, and the frame loop. Tests drive it frame by frame.
class GameApp {
 public:
  explicit GameApp(AppOptions pOptions);
  ~GameApp();

  // Sets everything up and loads the first scene; false (with the reason logged) when the
  // backend or the first scene cannot be had.
  bool Start(const std::string& pFirstScene = "Menu");
  // One frame: events, update, drawing when pDraw.
  bool StepFrame(bool pDraw);
  // Start, then frames until the window closes, the game quits or --frames is reached.
  int Run();

  // --autoplay a frame at a time, for loops that the caller runs (the browser's): Start, then
  // BeginAutoplay, then StepAutoplay once a frame until it returns false; then pLine holds the
  // bot's summary (or the broken rule, or the shortfall) and pCode the exit code.
  void BeginAutoplay();
  bool StepAutoplay(bool pDraw, std::string& pLine, int& pCode);

  platform::Engine& GetEngine() { return *mEngine; }
  platform::Backend& GetBackend() { return *mBackend; }
  const AppOptions& GetOptions() const { return mOptions; }
  long GetFrame() const { return mFrame; }
  // Whether StepFrame may sleep, once the window shows a still frame, until the player acts or
  // the game's next timer is due (a window played by a person, or by a touch script once its
  // last touch is played; off for counted frames and bots, whose frames must come).
  void SetSleepWhenQuiet(bool pSleep) { mSleepWhenQuiet = pSleep; }

 private:
  // The start's steps: the application's services, the backend, and the store (with the
  // leaderboards in builds that keep them on this machine).
  void ConfigureApplication(const std::string& pLanguage);
  bool CreateBackend(const std::filesystem::path& pResources, const std::string& pLanguage);
  void OpenStore(const std::string& pLanguage);
  // The game's log file, beside the store given by --data-dir or in the user's XDG state
  // folder ($XDG_STATE_HOME/idiom-hunt/idiom-hunt.log); a page keeps none.
  void OpenLogFile();
  // The messages of --native-message, handed to the bridge object as the native side would.
  void DeliverNativeMessages();
  // --autoplay: the bot plays until the levels asked for are decided, checked every frame.
  int RunAutoplay();

  AppOptions mOptions;
  platform::LogFile mLogFile;
  std::unique_ptr<platform::Backend> mBackend;
  std::unique_ptr<platform::Engine> mEngine;
  std::unique_ptr<platform::LocalLeaderboards> mLeaderboards;  // in builds with the service
  struct AutoplayRun;
  std::unique_ptr<AutoplayRun> mAutoplayRun;
  long mFrame = 0;
  bool mSleepWhenQuiet = false;
  TouchScript mTouchScript;  // empty unless --touch-script
};

// Puts every process-wide value of the game back to its start value, so a test can start the
// game again in the same process as if it were a new one.
void ResetProcessState();
// Registers every component type that templates and scenes name.
void RegisterGameComponents();
