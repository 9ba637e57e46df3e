/*
 * Steps an Engine by hand in frames of fixed length and checks in which frame waiting routines and
 * tweens go on. The coroutines of RoutineOwner append notes with the frame number to a shared
 * static list, and the fixture's Take empties it, so a check sees just what happened since the
 * previous one. The tests vary the time scale, the moment a routine starts and the lifetime of its
 * owner.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/TweenHandle.h"

namespace platform {
namespace {

// Frames of 1/64 s add up without rounding, so waits end on an exact frame.
constexpr float kFrame = 1.0f / 64.0f;

// Owns routines for the tests; each routine notes its steps as "name:step@frame".
class RoutineOwner : public Component {
 public:
  static inline std::vector<std::string> sNotes;
  // Lets a test act in the middle of a frame, during the update; when empty, the update does
  // nothing.
  std::function<void(RoutineOwner&)> mOnUpdate;

  void OnUpdate() override {
    if (mOnUpdate) mOnUpdate(*this);
  }
  static void Note(const std::string& pText) {
    sNotes.push_back(pText + "@" + std::to_string(Time::GetFrameCount()));
  }

  // The name is taken by value so that it is stored in the coroutine frame; a reference could
  // dangle once the caller's temporary is gone after the first wait.
  Routine WaitGame(std::string pName, float pSeconds) {
    Note(pName + ":begin");
    co_await WaitForSeconds(pSeconds);
    Note(pName + ":end");
  }
  Routine WaitReal(std::string pName, float pSeconds) {
    Note(pName + ":begin");
    co_await WaitForRealSeconds(pSeconds);
    Note(pName + ":end");
  }
  // A wait also follows the last note, so a count of 3 notes three frames and finishes in the one
  // after.
  Routine EveryFrame(std::string pName, int pCount) {
    for (int i = 0; i < pCount; ++i) {
      Note(pName + ":" + std::to_string(i));
      co_await WaitForNextFrame();
    }
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list is static and outlives a fixture, so leftovers of an earlier test are dropped here.
    RoutineOwner::sNotes.clear();
    mEngine = std::make_unique<Engine>(EngineConfig{});
    mOwner = mEngine->CreateObject("Owner")->AddComponent<RoutineOwner>();
  }
  void TearDown() override { mEngine.reset(); }
  void Step(int pCount = 1) {
    for (int i = 0; i < pCount; ++i) mEngine->Step(kFrame);
  }
  static std::vector<std::string> Take() {
    // A moved-from vector has no promised content, so the clear below makes it surely empty.
    std::vector<std::string> notes = std::move(RoutineOwner::sNotes);
    RoutineOwner::sNotes.clear();
    return notes;
  }

  std::unique_ptr<Engine> mEngine;
  // Belongs to an object made by the engine, so it must not be used once that object or the engine
  // is gone.
  RoutineOwner* mOwner = nullptr;
};

using Notes = std::vector<std::string>;

TEST_F(RoutineTest, AtTimeScaleZeroGameTimeStopsWhileRealTimeAndFramesGoOn) {
  Object* gameMover = mEngine->CreateObject("GameMover");
  Object* realMover = mEngine->CreateObject("RealMover");
  TweenHandle gameTween = Tween::MoveLocal(gameMover, {100, 0, 0}, 0.5f).SetEase(Ease::kLinear);
  TweenHandle realTween = Tween::MoveLocal(realMover, {100, 0, 0}, 0.5f).SetEase(Ease::kLinear).SetRealTime();
  mOwner->StartRoutine(mOwner->WaitGame("game", 0.5f));
  mOwner->StartRoutine(mOwner->WaitReal("real", 0.5f));
  EXPECT_EQ(Take(), (Notes{"game:begin@0", "real:begin@0"}));  // at once, up to the first wait
  Time::SetTimeScale(0.0f);

  // 0.5 s are 32 frames, so the real wait ends halfway through these 64, while the game wait has
  // not advanced at all.
  Step(64);
  EXPECT_EQ(Take(), (Notes{"real:end@32"}));
  EXPECT_EQ(Time::GetFrameCount(), 64u);
  EXPECT_EQ(Time::GetRealTime(), 1.0);
  EXPECT_EQ(Time::GetTime(), 0.0);
  EXPECT_EQ(Time::GetDeltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::GetUnscaledDeltaTime(), kFrame);
  EXPECT_EQ(gameMover->GetLocalPosition().x, 0.0f);
  EXPECT_TRUE(gameTween.IsActive());
  EXPECT_EQ(realMover->GetLocalPosition().x, 100.0f);
  EXPECT_FALSE(realTween.IsActive());

  Time::SetTimeScale(1.0f);
  // 16 frames are 0.25 s, half of the tween, so x is 50. The next 16 complete it at frame 64 + 32
  // = 96.
  Step(16);
  EXPECT_NEAR(gameMover->GetLocalPosition().x, 50.0f, 0.01f);
  Step(16);
  EXPECT_EQ(Take(), (Notes{"game:end@96"}));
  EXPECT_EQ(gameMover->GetLocalPosition().x, 100.0f);
  EXPECT_FALSE(gameTween.IsActive());
}

TEST_F(RoutineTest, WaitsFollowTheTimeScale) {
  Time::SetTimeScale(0.5f);
  mOwner->StartRoutine(mOwner->WaitGame("half", 0.5f));
  // At half scale a frame adds 1/128 s of game time: 63 frames give about 0.492 s and the 64th
  // reaches 0.5.
  Step(63);
  EXPECT_EQ(Take(), (Notes{"half:begin@0"}));
  Step(1);
  EXPECT_EQ(Take(), (Notes{"half:end@64"}));
}

TEST_F(RoutineTest, ARoutineStartedDuringAFrameResumesNoEarlierThanTheNextOne) {
  mOwner->mOnUpdate = [](RoutineOwner& pSelf) {
    pSelf.mOnUpdate = nullptr;
    pSelf.StartRoutine(pSelf.EveryFrame("frames", 3));
    pSelf.StartRoutine(pSelf.WaitGame("zero", 0.0f));
  };
  // Both routines start in frame 1. Even the wait of zero seconds ends in frame 2, not at once.
  Step(5);
  EXPECT_EQ(Take(), (Notes{"frames:0@1", "zero:begin@1", "frames:1@2", "zero:end@2", "frames:2@3"}));
}

TEST_F(RoutineTest, StoppedRoutinesAndThoseOfADestroyedOwnerNeverResume) {
  RoutineId stopped = mOwner->StartRoutine(mOwner->WaitGame("stopped", 6 * kFrame));
  mOwner->StartRoutine(mOwner->WaitGame("kept", 6 * kFrame));
  mOwner->StopRoutine(stopped);
  Step(10);
  EXPECT_EQ(Take(), (Notes{"stopped:begin@0", "kept:begin@0", "kept:end@6"}));
  EXPECT_EQ(mEngine->GetRoutines().Count(), 0);

  // The owner goes in the very frame its wait ends: the rest of the routine must not run.
  mOwner->StartRoutine(mOwner->WaitGame("orphan", 5 * kFrame));
  mOwner->StartRoutine(mOwner->EveryFrame("ticks", 100));
  auto* killer = mEngine->CreateObject("Killer")->AddComponent<RoutineOwner>();
  int frames = 0;
  killer->mOnUpdate = [&](RoutineOwner&) {
    // The fifth update falls in frame 15, when "orphan" would end (10 + 5). The comparison is by
    // equality, so the owner is destroyed once and not touched again later.
    if (++frames == 5) mOwner->GetObject()->Destroy();
  };
  Step(10);
  // The last tick is from frame 14: in frame 15 the owner is destroyed before its routines would
  // resume.
  EXPECT_EQ(Take(), (Notes{"orphan:begin@10", "ticks:0@10", "ticks:1@11", "ticks:2@12", "ticks:3@13", "ticks:4@14"}));
  EXPECT_EQ(mEngine->GetRoutines().Count(), 0);
}

}  // namespace
}  // namespace platform
