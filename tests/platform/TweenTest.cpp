/*
 * Drives tweens and sequences through simulated frames and checks values, callbacks and handle
 * states at exact frame counts. Each frame first advances the clock and then hands the runner both
 * the scaled and the real delta, so nothing moves between steps. Clock, random generator and
 * runner are global state, which the fixture resets around each test. Most durations are whole
 * numbers of 1/60 s frames, so a test can stop right before and right on the moment something
 * ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Sequence.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/TweenRunner.h"
#include "support/ErrorLogGuard.h"

namespace platform {
namespace {

// With this length 0.25 s is 15 frames and 0.1 s is 6, which is how the frame counts in the tests
// are derived.
constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
 protected:
  // Some tests compare absolute frame numbers, and the shakes draw random values, so the clock and
  // the seed must start the same each time.
  void SetUp() override {
    Time::Reset();
    Random::Seed(7);
    TweenRunner::Clear();
  }
  // The test body's local objects and the variables its callbacks captured are gone by now. Tweens
  // still running, such as an endless loop, must be dropped here and not stepped again.
  void TearDown() override {
    TweenRunner::Clear();
    Time::Reset();
  }
  // One engine frame of pSeconds real time, as far as tweens are concerned.
  static void Frames(int pCount, float pSeconds = kFrame) {
    // The clock has to advance first, because the step reads its deltas from it. Game-time tweens
    // use the scaled delta, real-time ones the unscaled delta.
    for (int i = 0; i < pCount; ++i) {
      Time::Advance(pSeconds);
      TweenRunner::Step(Time::GetDeltaTime(), Time::GetUnscaledDeltaTime());
    }
  }
  static std::unique_ptr<Object> MakeObject(const char* pName = "o") {
    return std::make_unique<Object>(pName);
  }
};

TEST_F(TweenTest, EachKindEndsExactlyOnItsTargetAndCallsBackOnceAfterIt) {
  auto o = MakeObject();
  o->SetLocalPosition({1, 2, 3});
  Image* image = o->AddComponent<Image>();
  image->SetAlpha(1.0f);
  // These values have no exact binary form, so interpolating up to the end could miss them by a
  // rounding error. The exact comparisons below need the end value to be the target itself.
  Vector3 target{10.1f, -3.3f, 7.7f};
  std::vector<Vector3> seenAtCallback;
  int calls = 0;
  TweenHandle move = Tween::MoveLocal(o.get(), target, 0.25f).OnComplete([&] {
    ++calls;
    // Stores the position as seen from inside the callback, which shows that the final value is
    // written before the callback runs.
    seenAtCallback.push_back(o->GetLocalPosition());
  });
  TweenHandle scale = Tween::Scale(o.get(), {0.3f, 1.7f, 1}, 0.25f).OnComplete([&] { ++calls; });
  TweenHandle fade = Tween::Fade(image, 0.1f, 0.25f).SetEase(Ease::kInOutSine);

  Frames(14);  // 0.2333 s
  EXPECT_NE(o->GetLocalPosition(), target);
  EXPECT_TRUE(move.IsActive());
  EXPECT_EQ(calls, 0);
  Frames(1);  // 0.25 s
  EXPECT_EQ(o->GetLocalPosition(), target);
  EXPECT_EQ(o->GetLocalScale(), Vector3(0.3f, 1.7f, 1));
  EXPECT_EQ(image->GetAlpha(), 0.1f);
  EXPECT_EQ(calls, 2);
  ASSERT_EQ(seenAtCallback.size(), 1u);
  EXPECT_EQ(seenAtCallback[0], target);
  // Finishing makes a handle inactive but not invalid; only an empty handle is invalid.
  for (TweenHandle h : {move, scale, fade}) {
    EXPECT_TRUE(h.IsValid());
    EXPECT_FALSE(h.IsActive());
  }
  // Half a second more, to catch a callback that fires again or a finished tween that stays in the
  // runner.
  Frames(30);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(TweenRunner::GetActiveCount(), 0);
}

TEST_F(TweenTest, ValuesFollowTheirCurveOnTheWay) {
  auto o = MakeObject();
  o->SetLocalPosition({5, 0, -1});
  Tween::MoveLocalY(o.get(), 10.0f, 1.0f).SetEase(Ease::kLinear);
  // Halfway through, out-quad gives 1 - 0.5 * 0.5 = 0.75, so the scale going from 1 to 3 stands at
  // 1 + 2 * 0.75 = 2.5.
  Tween::Scale(o.get(), {3, 3, 3}, 1.0f);  // default curve: out-quad
  Frames(30);
  EXPECT_NEAR(o->GetLocalPosition().y, 5.0f, 1e-4f);
  // MoveLocalY leaves x and z alone.
  EXPECT_EQ(o->GetLocalPosition().x, 5.0f);
  EXPECT_EQ(o->GetLocalPosition().z, -1.0f);
  EXPECT_NEAR(o->GetLocalScale().x, 1.0f + 2.0f * 0.75f, 1e-4f);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheTweenStartsNotWhenBuilt) {
  auto o = MakeObject();
  // The same 0.5 s wait is built in two ways, as a delay and as an interval in a sequence. Both
  // must put off reading the start value.
  Tween::MoveLocal(o.get(), {10, 0, 0}, 0.5f).SetEase(Ease::kLinear).SetDelay(0.5f);
  Sequence::Create(o.get()).AppendInterval(0.5f).Append(
      Tween::Scale(o.get(), {2, 2, 2}, 0.5f).SetEase(Ease::kLinear));
  Frames(15);  // 0.25 s: both still waiting
  EXPECT_EQ(o->GetLocalPosition(), Vector3(0, 0, 0));
  // Changed while both tweens wait. From here the expected midpoints are 4 + (10 - 4) * 0.5 = 7
  // for x and 4 + (2 - 4) * 0.5 = 3 for the scale.
  o->SetLocalPosition({4, 0, 0});
  o->SetLocalScale({4, 4, 4});
  Frames(30);  // 0.75 s: both halfway from the values they found at 0.5 s
  EXPECT_NEAR(o->GetLocalPosition().x, 7.0f, 1e-4f);
  EXPECT_NEAR(o->GetLocalScale().x, 3.0f, 1e-4f);
}

TEST_F(TweenTest, GameTimeStopsAtTimeScaleZeroWhileRealTimeGoesOn) {
  auto game = MakeObject("game");
  auto real = MakeObject("real");
  auto realSequence = MakeObject("realSequence");
  Tween::MoveLocal(game.get(), {10, 0, 0}, 1.0f).SetEase(Ease::kLinear);
  Tween::MoveLocal(real.get(), {10, 0, 0}, 1.0f).SetEase(Ease::kLinear).SetRealTime();
  // Only the sequence is set to real time. Its steps carry no such setting and still have to
  // follow its clock.
  Sequence::Create(realSequence.get())
      .Append(Tween::Scale(realSequence.get(), {2, 2, 2}, 0.25f).SetEase(Ease::kLinear))
      .Append(Tween::Scale(realSequence.get(), {4, 4, 4}, 0.5f).SetEase(Ease::kLinear))
      .SetRealTime();
  Time::SetTimeScale(0.0f);
  Frames(30);
  EXPECT_EQ(game->GetLocalPosition().x, 0.0f);
  EXPECT_NEAR(real->GetLocalPosition().x, 5.0f, 1e-4f);
  // After 0.5 s the first step, 0.25 s long, is over and the second is 0.25 s into its 0.5 s,
  // halfway from 2 to 4.
  EXPECT_NEAR(realSequence->GetLocalScale().x, 3.0f, 1e-4f);
  Time::SetTimeScale(1.0f);
  // The game tween picks up from 0 with no jump for the paused half second, so another 0.5 s
  // brings it only to 5.
  Frames(30);
  EXPECT_NEAR(game->GetLocalPosition().x, 5.0f, 1e-4f);
  EXPECT_EQ(real->GetLocalPosition().x, 10.0f);
}

TEST_F(TweenTest, SequenceStepsRunBackToBackCarryingLeftoverTime) {
  auto o = MakeObject();
  int done = 0;
  Sequence::Create(o.get())
      .Append(Tween::Scale(o.get(), {2, 1, 1}, 0.05f).SetEase(Ease::kLinear))
      .Append(Tween::Scale(o.get(), {1, 1, 1}, 0.15f).SetEase(Ease::kLinear))
      .OnComplete([&] { ++done; });
  // 0.04 s frames: the first step ends inside frame 2; its 0.03 s leftover goes to the second.
  Frames(3, 0.04f);  // 0.12 s: 0.07 s into the second step
  // The value is 2 - 0.07 / 0.15, about 1.53. If the leftover were dropped, the second step would
  // be only 0.04 s in, at about 1.73.
  EXPECT_NEAR(o->GetLocalScale().x, 2.0f - 0.07f / 0.15f, 1e-4f);
  Frames(1, 0.04f);
  EXPECT_EQ(done, 0);
  Frames(1, 0.04f);  // 0.20 s
  EXPECT_EQ(done, 1);
  EXPECT_EQ(o->GetLocalScale(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, ButtonPressSequenceOfSevenStepsEndsOnItsFrame) {
  auto o = MakeObject();
  // Each row holds the x scale, the y scale and the seconds. The durations add up to 0.55 s, which
  // is 33 frames.
  const float steps[][3] = {{1.1f, 1, 0.05f},  {0.9f, 1.05f, 0.15f}, {1, 1, 0.15f},
                            {1.05f, 1, 0.05f}, {1, 1, 0.05f},        {1, 1.02f, 0.05f},
                            {1, 1, 0.05f}};
  TweenHandle seq = Sequence::Create(o.get()).SetRealTime();
  for (const auto& s : steps) {
    // Steps can be added one by one through the handle, as long as the sequence has not started.
    seq.Append(Tween::Scale(o.get(), {s[0], s[1], 1}, s[2]).SetEase(Ease::kInOutSine));
  }
  int done = 0;
  seq.OnComplete([&] { ++done; });
  // With game time stopped the sequence can move only through the real delta.
  Time::SetTimeScale(0.0f);
  Frames(3);  // 0.05 s: the first step is exactly over
  EXPECT_EQ(o->GetLocalScale(), Vector3(1.1f, 1, 1));
  // Frame 32 is at 0.533 s, one frame before the end. The rounding errors of many small additions
  // must not shift the finish to another frame.
  Frames(29);
  EXPECT_EQ(done, 0);
  Frames(1);  // 33 frames = 0.55 s
  EXPECT_EQ(done, 1);
  EXPECT_EQ(o->GetLocalScale(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, CallbacksAndJoinsSitOnTheTimeline) {
  auto o = MakeObject();
  std::vector<std::pair<std::string, std::uint64_t>> events;
  // Makes a callback that stores its label with the current frame number. The label is captured by
  // value because the parameter is gone when the callback runs.
  auto note = [&](std::string pWhat) {
    return [&events, pWhat] { events.emplace_back(pWhat, Time::GetFrameCount()); };
  };
  // Join starts the scale together with the move before it and does not lengthen the timeline. The
  // next callback therefore waits for the longer move at 0.2 s, not for the scale at 0.1 s.
  Sequence::Create(o.get())
      .Append(Tween::MoveLocal(o.get(), {10, 0, 0}, 0.2f)
                  .SetEase(Ease::kLinear)
                  .OnComplete(note("move")))
      .Join(Tween::Scale(o.get(), {2, 2, 2}, 0.1f).SetEase(Ease::kLinear).OnComplete(note("scale")))
      .AppendCallback(note("call"))
      .AppendInterval(0.1f)
      .AppendCallback(note("after interval"))
      .OnComplete(note("sequence"));
  Frames(6);  // 0.1 s: the joined scale is over, the move halfway
  EXPECT_NEAR(o->GetLocalPosition().x, 5.0f, 1e-4f);
  EXPECT_EQ(o->GetLocalScale(), Vector3(2, 2, 2));
  Frames(20);
  // Frames 6, 12 and 18 are 0.1, 0.2 and 0.3 s. Within one frame a step's own completion comes
  // before the callback placed after it, and the sequence's completion comes last.
  const std::vector<std::pair<std::string, std::uint64_t>> expected = {
      {"scale", 6}, {"move", 12}, {"call", 12}, {"after interval", 18}, {"sequence", 18}};
  EXPECT_EQ(events, expected);
}

TEST_F(TweenTest, SequenceEaseBendsItsTimeline) {
  auto o = MakeObject();
  // The ease on the sequence bends the time its steps see: in-quad turns 0.5 into 0.25, so the
  // linear step inside stands at 2.5 after half the duration.
  Sequence::Create(o.get())
      .Append(Tween::MoveLocal(o.get(), {10, 0, 0}, 1.0f).SetEase(Ease::kLinear))
      .SetEase(Ease::kInQuad);
  Frames(30);
  EXPECT_NEAR(o->GetLocalPosition().x, 2.5f, 1e-4f);
  Frames(30);
  EXPECT_EQ(o->GetLocalPosition().x, 10.0f);
}

TEST_F(TweenTest, AStepOfASequenceNoLongerRunsOnItsOwn) {
  ErrorLogGuard::Expect("Tween: ");
  auto o = MakeObject();
  // Only 0.1 s long, so if it still ran by itself it would be finished long before the check at
  // 0.5 s.
  TweenHandle move = Tween::MoveLocal(o.get(), {10, 0, 0}, 0.1f);
  TweenHandle seq = Sequence::Create(o.get()).AppendInterval(1.0f).Append(move);
  Log::Capture log;
  // A tween belongs to one sequence only.
  TweenHandle other = Sequence::Create(o.get()).Append(move);
  EXPECT_TRUE(
      log.Contains("Tween: a step must be a tween that has not started and is in no sequence",
                   LogLevel::kError));
  Frames(30);
  EXPECT_EQ(o->GetLocalPosition(), Vector3(0, 0, 0));
  EXPECT_TRUE(move.IsActive());
  EXPECT_FALSE(other.IsActive());  // empty: completed on its first step
  // 66 frames are 1.1 s, the interval of 1 s plus the move. The refused second Append has left the
  // move in its first sequence.
  Frames(36);
  EXPECT_EQ(o->GetLocalPosition(), Vector3(10, 0, 0));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, StartedTweensCannotBecomeStepsOrTakeSteps) {
  ErrorLogGuard::Expect("Tween: ");
  auto o = MakeObject();
  TweenHandle running = Tween::MoveLocal(o.get(), {10, 0, 0}, 1.0f).SetEase(Ease::kLinear);
  TweenHandle seq = Sequence::Create(o.get()).AppendInterval(1.0f);
  // One step is enough to count both as started, which is what the calls below must be refused
  // for.
  Frames(1);
  Log::Capture log;
  Sequence::Create(o.get()).Append(running);
  seq.Append(Tween::Scale(o.get(), {2, 2, 2}, 0.1f));
  running.Append(Tween::Scale(o.get(), {3, 3, 3}, 0.1f));  // not a sequence
  running.SetDelay(1.0f);
  EXPECT_EQ(log.Count("Tween: a step must be a tween that has not started and is in no sequence"),
            1);
  // One of the two comes from appending to a sequence that is already running, the other from
  // appending to a plain tween.
  EXPECT_EQ(log.Count("Tween: steps go only into a sequence that has not started"), 2);
  EXPECT_EQ(log.Count("Tween: SetDelay on a tween that has started is ignored"), 1);
  // With the first frame this makes 60, a full second. The ignored SetDelay must not have pushed
  // the end back.
  Frames(59);
  EXPECT_EQ(o->GetLocalPosition().x, 10.0f);  // kept running on its own
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCallbacksAndTakesTheStepsAlong) {
  auto o = MakeObject();
  int calls = 0;
  TweenHandle move =
      Tween::MoveLocal(o.get(), {10, 0, 0}, 1.0f).SetEase(Ease::kLinear).OnComplete([&] {
        ++calls;
      });
  TweenHandle step =
      Tween::Scale(o.get(), {2, 2, 2}, 0.5f).SetEase(Ease::kLinear).OnComplete([&] { ++calls; });
  TweenHandle seq =
      Sequence::Create(o.get()).Append(step).AppendCallback([&] { ++calls; }).OnComplete([&] {
        ++calls;
      });
  // 0.25 s, so the linear move stands at 2.5 and the step of the sequence is halfway.
  Frames(15);
  move.Kill();
  seq.Kill();
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(seq.IsActive());
  // The step was not killed by its own handle; it ends together with its sequence.
  EXPECT_FALSE(step.IsActive());
  Vector3 position = o->GetLocalPosition();
  Vector3 scale = o->GetLocalScale();
  EXPECT_NEAR(position.x, 2.5f, 1e-4f);
  // Two seconds, longer than any of these durations, so a callback or movement that survived the
  // kill would show.
  Frames(120);
  EXPECT_EQ(o->GetLocalPosition(), position);
  EXPECT_EQ(o->GetLocalScale(), scale);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(TweenRunner::GetActiveCount(), 0);
}

TEST_F(TweenTest, KillIsHarmlessOnEmptyFinishedAndRepeatedHandles) {
  auto o = MakeObject();
  int calls = 0;
  TweenHandle empty;
  empty.Kill();
  EXPECT_FALSE(empty.IsValid());
  EXPECT_FALSE(empty.IsActive());
  TweenHandle done = Tween::Scale(o.get(), {2, 2, 2}, 0.1f).OnComplete([&] { ++calls; });
  Frames(10);
  ASSERT_EQ(calls, 1);
  // Built after the other tween has ended but before that one's old handle is killed. If the id
  // were reused, the kill would hit this tween.
  TweenHandle fresh = Tween::MoveLocal(o.get(), {1, 0, 0}, 1.0f);
  done.Kill();
  done.Kill();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(o->GetLocalScale(), Vector3(2, 2, 2));
  EXPECT_TRUE(fresh.IsActive());  // ids are never reused
  fresh.Kill();
  fresh.Kill();
  EXPECT_FALSE(fresh.IsActive());
  EXPECT_NE(done, fresh);
}

TEST_F(TweenTest, ATweenWhoseObjectIsDestroyedDiesSilently) {
  auto owner = MakeObject("owner");
  auto doomed = MakeObject("doomed");
  int calls = 0;
  TweenHandle alone = Tween::MoveLocal(doomed.get(), {10, 0, 0}, 0.5f).OnComplete([&] { ++calls; });
  TweenHandle call = Tween::Call(
      doomed.get(), [&] { ++calls; }, 0.2f);
  TweenHandle seq =
      Sequence::Create(owner.get())
          .Append(Tween::Scale(doomed.get(), {2, 2, 2}, 0.1f).OnComplete([&] { ++calls; }))
          .Append(Tween::Scale(owner.get(), {3, 3, 3}, 0.1f).SetEase(Ease::kLinear));
  Frames(3);
  // The object is marked destroyed but its memory stays with the unique_ptr, so its position can
  // still be read. The tweens must stop on that mark alone, at the very next step.
  doomed->Destroy();
  Vector3 position = doomed->GetLocalPosition();
  Frames(1);
  EXPECT_EQ(doomed->GetLocalPosition(), position);
  EXPECT_FALSE(alone.IsActive());
  EXPECT_FALSE(call.IsActive());
  EXPECT_TRUE(seq.IsActive());  // the sequence's own object lives: it goes on without the step
  // Called while the pointer is still good; the object itself is freed on the next line and the
  // sequence goes on being stepped.
  TweenRunner::KillAllOf(doomed.get());
  doomed.reset();
  // The dead step keeps its place on the timeline: the next one starts at 0.1 s.
  Frames(6);  // 0.1667 s
  // Ten frames are 0.1667 s, so the second step is 0.0667 s into its 0.1 s, two thirds of the way
  // from 1 to 3. Had the dead step's time been cut out, it would already be at 3.
  EXPECT_NEAR(owner->GetLocalScale().x, 1.0f + 2.0f * (2.0f / 3.0f), 1e-3f);
  Frames(30);
  EXPECT_EQ(owner->GetLocalScale(), Vector3(3, 3, 3));
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, KillAllOfKillsTheObjectsTweensOnly) {
  auto a = MakeObject("a");
  auto b = MakeObject("b");
  Image* image = b->AddComponent<Image>();
  TweenHandle ofA = Tween::MoveLocal(a.get(), {1, 0, 0}, 1.0f);
  TweenHandle stepOfA = Tween::Scale(a.get(), {2, 2, 2}, 1.0f);
  // A step aimed at one object inside a sequence that belongs to another. Killing by object must
  // find the step and leave the sequence alive.
  TweenHandle seqOfB = Sequence::Create(b.get()).Append(stepOfA);
  TweenHandle fadeOfB = Tween::Fade(image, 0.0f, 1.0f);
  TweenHandle moveOfB = Tween::MoveLocal(b.get(), {1, 0, 0}, 1.0f);
  TweenRunner::KillAllOf(a.get());
  EXPECT_FALSE(ofA.IsActive());
  EXPECT_FALSE(stepOfA.IsActive());
  EXPECT_TRUE(seqOfB.IsActive());
  EXPECT_TRUE(fadeOfB.IsActive());
  // Called with a component it takes only the tweens aimed at that component; the move of the
  // object that owns the image goes on.
  TweenRunner::KillAllOf(static_cast<const Component*>(image));
  EXPECT_FALSE(fadeOfB.IsActive());
  EXPECT_TRUE(moveOfB.IsActive());
  TweenRunner::Clear();
  EXPECT_FALSE(moveOfB.IsActive());
  EXPECT_EQ(TweenRunner::GetActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayBuildKillAndDestroyDuringTheStep) {
  auto o = MakeObject("o");
  auto victim = MakeObject("victim");
  auto doomed = MakeObject("doomed");
  int calls = 0;
  TweenHandle later;
  TweenHandle spawned;
  // Built first, so it runs first in the step; the others come after it in the same step.
  Tween::Call(
      o.get(),
      [&] {
        // Both targets have tweens still waiting for their turn in this very step, so the runner
        // has to cope with its tweens dying and new ones arriving while it goes through them.
        TweenRunner::KillAllOf(victim.get());
        doomed->Destroy();
        spawned = Tween::MoveLocal(o.get(), {10, 0, 0}, 0.1f).SetEase(Ease::kLinear);
      },
      0.1f);
  later = Tween::MoveLocal(victim.get(), {5, 0, 0}, 0.2f).OnComplete([&] { ++calls; });
  TweenHandle doomedMove =
      Tween::MoveLocal(doomed.get(), {5, 0, 0}, 0.2f).OnComplete([&] { ++calls; });
  Frames(5);
  // Taken one frame before the call fires. If either tween still got its turn in the sixth step,
  // the positions would differ.
  Vector3 victimAt = victim->GetLocalPosition();
  Vector3 doomedAt = doomed->GetLocalPosition();
  Frames(1);  // 0.1 s: the call fires
  EXPECT_FALSE(later.IsActive());
  EXPECT_FALSE(doomedMove.IsActive());
  EXPECT_EQ(victim->GetLocalPosition(), victimAt);  // killed before its turn in this step
  EXPECT_EQ(doomed->GetLocalPosition(), doomedAt);
  EXPECT_TRUE(spawned.IsActive());
  EXPECT_EQ(o->GetLocalPosition(), Vector3(0, 0, 0));  // new tweens wait for the next step
  // The new tween gets its full 0.1 s, counted from the step after the one that created it.
  Frames(6);
  EXPECT_EQ(o->GetLocalPosition(), Vector3(10, 0, 0));
  Frames(20);
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, ASequenceMayKillItselfOrItsObjectFromInside) {
  auto o = MakeObject("o");
  auto p = MakeObject("p");
  int calls = 0;
  TweenHandle selfKilled;
  // The callback captures the handle by reference and runs only on the first step, when the
  // assignment is done. The step after it must not start, so the scale stays at 1.
  selfKilled = Sequence::Create(o.get())
                   .AppendCallback([&] { selfKilled.Kill(); })
                   .Append(Tween::Scale(o.get(), {2, 2, 2}, 0.1f).OnComplete([&] { ++calls; }))
                   .OnComplete([&] { ++calls; });
  // The last two callbacks sit at the same moment, 0.05 s. Once the first destroys the object, the
  // second must not run, nor the completion.
  TweenHandle destroying = Sequence::Create(p.get())
                               .AppendInterval(0.05f)
                               .AppendCallback([&] { p->Destroy(); })
                               .AppendCallback([&] { ++calls; })
                               .OnComplete([&] { ++calls; });
  auto q = MakeObject("q");
  // Here the kill comes through the object and not through the handle. The move that follows must
  // not begin either.
  TweenHandle killingAll = Sequence::Create(q.get())
                               .AppendInterval(0.05f)
                               .AppendCallback([&] { TweenRunner::KillAllOf(q.get()); })
                               .Append(Tween::MoveLocal(q.get(), {1, 0, 0}, 0.1f))
                               .OnComplete([&] { ++calls; });
  Frames(20);
  EXPECT_FALSE(selfKilled.IsActive());
  EXPECT_FALSE(destroying.IsActive());
  EXPECT_FALSE(killingAll.IsActive());
  EXPECT_EQ(q->GetLocalPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(o->GetLocalScale(), Vector3(1, 1, 1));
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, ACompletionCallbackMayRestartItsOwnLoop) {
  auto o = MakeObject();
  int rounds = 0;
  TweenHandle current;
  // A std::function and not a plain lambda, because the body has to hand itself on as the
  // completion callback. It must outlive the frames stepped below, since it is captured by
  // reference.
  std::function<void()> idle = [&] {
    ++rounds;
    current.Kill();  // already complete: harmless
    current = Sequence::Create(o.get())
                  .Append(Tween::Scale(o.get(), {1.05f, 1, 1}, 0.1f).SetEase(Ease::kInOutSine))
                  .Append(Tween::Scale(o.get(), {1, 1, 1}, 0.1f).SetEase(Ease::kInOutSine))
                  .OnComplete(idle);
  };
  idle();
  Frames(60);
  // Each round of 0.2 s (12 frames) starts on the step after the last one ended.
  EXPECT_EQ(rounds, 6);
  EXPECT_TRUE(current.IsActive());
  // Finished rounds do not pile up, and the steps inside the running sequence are not counted
  // separately.
  EXPECT_EQ(TweenRunner::GetActiveCount(), 1);
}

TEST_F(TweenTest, ZeroLengthTweensCompleteOnTheNextStep) {
  auto o = MakeObject();
  int calls = 0;
  TweenHandle move = Tween::MoveLocal(o.get(), {3, 0, 0}, 0.0f).OnComplete([&] { ++calls; });
  Tween::Call(
      o.get(), [&] { ++calls; }, 0.0f);
  Sequence::Create(o.get()).OnComplete([&] { ++calls; });
  // Even a zero duration changes nothing while the tween is being built; the value and the
  // callback wait for a step.
  EXPECT_EQ(o->GetLocalPosition().x, 0.0f);
  Time::SetTimeScale(0.0f);  // even a paused frame ends them
  Frames(1);
  EXPECT_EQ(o->GetLocalPosition().x, 3.0f);
  // The move, the delayed call and the sequence without any steps each report once.
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, DelayedCallFiresOnTheFrameItsDelayEnds) {
  auto o = MakeObject();
  // Zero stands for not fired yet, which works because the first stepped frame is already number
  // 1.
  std::uint64_t firedAt = 0;
  Tween::Call(
      o.get(), [&] { firedAt = Time::GetFrameCount(); }, 0.5f);
  Frames(29);
  EXPECT_EQ(firedAt, 0u);
  Frames(1);
  EXPECT_EQ(firedAt, 30u);
}

TEST_F(TweenTest, LoopsReplayFromTheStartValue) {
  auto o = MakeObject();
  int calls = 0;
  Tween::MoveLocal(o.get(), {10, 0, 0}, 0.1f).SetEase(Ease::kLinear).SetLoops(3).OnComplete([&] {
    ++calls;
  });
  // 0.15 s into loops of 0.1 s, so the second loop is halfway from 0 again. Continuing from the
  // reached value would leave x at 10.
  Frames(9);  // 1.5 loops
  EXPECT_NEAR(o->GetLocalPosition().x, 5.0f, 1e-3f);
  Frames(9);
  // The completion callback comes once after the last loop, not once per loop.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(o->GetLocalPosition().x, 10.0f);

  auto p = MakeObject();
  int steps = 0;
  int sequences = 0;
  // A callback on the timeline is part of the loop and fires in each pass, unlike the completion
  // callback. A loop count of -1, used below, repeats without end.
  TweenHandle seq = Sequence::Create(p.get())
                        .Append(Tween::Scale(p.get(), {2, 2, 2}, 0.1f))
                        .AppendCallback([&] { ++steps; })
                        .SetLoops(2)
                        .OnComplete([&] { ++sequences; });
  TweenHandle forever = Tween::MoveLocalY(p.get(), 1.0f, 0.1f).SetLoops(-1);
  // A later step goes back to its start value when the next loop begins.
  auto r = MakeObject();
  Sequence::Create(r.get())
      .AppendInterval(0.1f)
      .Append(Tween::Scale(r.get(), {2, 2, 2}, 0.05f))
      .SetLoops(2);
  // 0.15 s is halfway through the second loop of the first sequence. For the other one it is
  // exactly one whole loop, so its scale has to be back at 1 while the interval runs again.
  Frames(9);
  EXPECT_EQ(steps, 1);
  EXPECT_LT(p->GetLocalScale().x, 2.0f);  // the second loop starts again from 1
  EXPECT_EQ(r->GetLocalScale(), Vector3(1, 1, 1));
  Frames(3);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(sequences, 1);
  EXPECT_FALSE(seq.IsActive());
  Frames(100);
  EXPECT_TRUE(forever.IsActive());
}

TEST_F(TweenTest, ShakeSwingsAroundItsStartAndReturnsThere) {
  auto o = MakeObject();
  o->SetLocalPosition({1, 1, 0});
  Tween::ShakePosition(o.get(), 1.0f, {2, 0, 0}, 10, 0).SetEase(Ease::kLinear);
  // Moved after building but before the first step, so the shake has to swing around 5 and 7, not
  // around 1 and 1.
  o->SetLocalPosition({5, 7, 0});  // taken when it starts
  float lowest = 5;
  float highest = 5;
  // Stops one frame short of the full second. Strength is set for x only, so y and z must stay
  // untouched, and x must stay between 3 and 7.
  for (int i = 0; i < 59; ++i) {
    Frames(1);
    Vector3 p = o->GetLocalPosition();
    EXPECT_EQ(p.y, 7.0f);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_LE(std::abs(p.x - 5.0f), 2.0f + 1e-4f);
    lowest = std::min(lowest, p.x);
    highest = std::max(highest, p.x);
  }
  // Without a lower limit on the swing, a shake that hardly moves would pass. It has to go more
  // than 1.5 to both sides.
  EXPECT_GT(highest, 6.5f);
  EXPECT_LT(lowest, 3.5f);
  Frames(1);
  EXPECT_EQ(o->GetLocalPosition(), Vector3(5, 7, 0));
}

TEST_F(TweenTest, RandomShakeStaysWithinStrengthAndRepeatsWithTheSeed) {
  // Clears the runner and seeds the generator anew, so two runs with one seed draw the same
  // numbers. The clock is not reset in between, so the path must not depend on how much time has
  // passed before.
  auto path = [](std::uint64_t pSeed) {
    TweenRunner::Clear();
    Random::Seed(pSeed);
    auto o = std::make_unique<Object>("o");
    Tween::ShakePosition(o.get(), 0.5f, {3, 3, 0}, 20, 90);
    std::vector<Vector3> points;
    for (int i = 0; i < 30; ++i) {
      Time::Advance(kFrame);
      TweenRunner::Step(Time::GetDeltaTime(), Time::GetUnscaledDeltaTime());
      points.push_back(o->GetLocalPosition());
    }
    return points;
  };
  std::vector<Vector3> first = path(11);
  // The object starts at the origin, so its position is the offset itself. The limit is the length
  // of the strength vector, the square root of 18 or about 4.24.
  for (const Vector3& p : first) EXPECT_LE(p.Magnitude(), Vector3(3, 3, 0).Magnitude() + 1e-4f);
  // 30 frames are the full 0.5 s, and the last one has to put the object back exactly where it
  // started.
  EXPECT_EQ(first.back(), Vector3(0, 0, 0));
  EXPECT_EQ(path(11), first);
  EXPECT_NE(path(12), first);
}

}  // namespace
}  // namespace platform
