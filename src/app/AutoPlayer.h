#pragma once
#include <cstdint>
#include <random>

#include "app/TouchPlan.h"
#include "platform/Random.h"

namespace platform {
class Engine;
class Object;
}  // namespace platform
class GameLayer;

// A player that goes through the real screens with touch reports only: picks difficulties in
// the menu, toggles the sound now and then, solves most levels (with a hint sometimes), fails
// some on purpose with wrong four-cell runs, pauses and continues or restarts, and on the
// result screen goes on, replays or goes back to the menu; it answers dialogs. It reads what
// is on screen to decide where to press, and never calls the game to act. Its choices draw
// from its own generator, so they do not change the boards.
class AutoPlayer {
 public:
  AutoPlayer(platform::Engine& pEngine, std::uint64_t pSeed);
  // Plans when idle and hands the input this frame's touch report; call before each frame.
  void BeforeFrame();

  // What the player pressed so far, for the run's summary.
  struct Tally {
    int mPauses = 0, mHints = 0, mWrongRuns = 0, mDialogs = 0, mAdverts = 0, mSoundToggles = 0;
    int mNext = 0, mReplays = 0, mMenus = 0, mRestarts = 0;
  };
  const Tally& GetTally() const { return mTally; }

 private:
  bool Chance(double p) { return platform::Random::UnitDouble(mRandom) < p; }
  int Pick(int pCount) { return static_cast<int>(platform::Random::Below(mRandom, static_cast<std::uint64_t>(pCount))); }
  void TapObject(const platform::Object* pObject, int pWaitAfter);
  void Decide();
  void InMenu(platform::Object* pCanvas);
  void InPause(platform::Object* pCanvas);
  void InResult(platform::Object* pCanvas, const GameLayer* pLayer);
  void InPlay();
  bool DragWrongRun();

  platform::Engine& mEngine;
  std::mt19937_64 mRandom;
  TouchPlan mPlan;
  Tally mTally;
  int mScene = -1;       // the board the plans below are for
  bool mLose = false;    // this level is failed on purpose
  bool mHint = false;    // a hint is asked for once
  bool mPause = false;   // the level is paused once
  int mResultChoice = -1;  // the result screen's button, chosen once per result
  int mPressedChoice = -1;  // the result button counted in the tally
};
