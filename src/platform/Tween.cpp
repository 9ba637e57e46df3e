/*
 * Carries a tween from creation to completion. The static builders fill in a tween and hand it to
 * the runner, which later calls Advance on it. Goto turns the elapsed time into a loop and a
 * position, and Position applies that to the object or passes it down to a sequence's steps. Begin
 * has to run before either, because it captures the start values and fixes a sequence's timeline.
 * Callbacks can end a tween midway, so its state is checked again after its steps have run.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/TweenRunner.h"

namespace platform {

namespace {
// Times this close count as reached, so frames whose float durations add up to a step's
// length end it on that frame rather than one frame late.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

Tween::Tween(Kind pKind, Object* pOwner, float pSeconds)
    : mKind(pKind), mOwner(pOwner), mSeconds(std::max(0.0f, pSeconds)) {}

Tween::~Tween() = default;

TweenHandle Tween::Start(std::unique_ptr<Tween> pTween) {
  if (!pTween->mOwner) {
    Log::Error("Tween: a tween needs an object");
    return {};
  }
  return TweenRunner::Add(std::move(pTween));
}

TweenHandle Tween::MoveLocal(Object* pObject, Vector3 pTo, float pSeconds) {
  auto tween = std::unique_ptr<Tween>(new Tween(Kind::kMoveLocal, pObject, pSeconds));
  tween->mTo = pTo;
  return Start(std::move(tween));
}

TweenHandle Tween::MoveLocalY(Object* pObject, float pTo, float pSeconds) {
  auto tween = std::unique_ptr<Tween>(new Tween(Kind::kMoveLocalY, pObject, pSeconds));
  tween->mTo = {0.0f, pTo, 0.0f};
  return Start(std::move(tween));
}

TweenHandle Tween::Scale(Object* pObject, Vector3 pTo, float pSeconds) {
  auto tween = std::unique_ptr<Tween>(new Tween(Kind::kScale, pObject, pSeconds));
  tween->mTo = pTo;
  return Start(std::move(tween));
}

TweenHandle Tween::Fade(Image* pImage, float pAlpha, float pSeconds) {
  // A null image leaves the owner null as well, so Start refuses the tween and Begin never reads
  // alpha through a null pointer.
  auto tween = std::unique_ptr<Tween>(
      new Tween(Kind::kFade, pImage ? pImage->GetObject() : nullptr, pSeconds));
  tween->mImage = pImage;
  tween->mTo = {pAlpha, 0.0f, 0.0f};
  return Start(std::move(tween));
}

TweenHandle Tween::ShakePosition(Object* pObject, float pSeconds, Vector3 pStrength, int pVibrato,
                                 float pRandomness) {
  auto tween = std::unique_ptr<Tween>(new Tween(Kind::kShake, pObject, pSeconds));
  tween->mStrength = pStrength;
  tween->mVibrato = pVibrato;
  tween->mRandomness = std::clamp(pRandomness, 0.0f, 180.0f);
  return Start(std::move(tween));
}

TweenHandle Tween::Call(Object* pOwner, std::function<void()> pFunction, float pDelay) {
  // The wait is stored as the tween's length, not in mDelay, so a later SetDelay adds to it.
  auto tween = std::unique_ptr<Tween>(new Tween(Kind::kCall, pOwner, pDelay));
  tween->mAction = std::move(pFunction);
  return Start(std::move(tween));
}

bool Tween::IsUnstarted() const {
  for (const Tween* t = this; t; t = t->mParent) {
    // A started ancestor counts too, because its Layout has already fixed where this tween sits
    // and how long it lasts.
    if (t->mStarted) return false;
  }
  return true;
}

bool Tween::IsTargetAlive() const {
  return mOwner && !mOwner->IsDestroyed() && !(mImage && mImage->IsDestroyed());
}

// Only marks the tween and its steps. TweenRunner frees them in a sweep outside any running step,
// so callers up the stack can still read this object after a callback kills it.
void Tween::Kill() {
  if (IsOver()) return;
  mKilled = true;
  for (Step& s : mSteps) s.mTween->Kill();
}

bool Tween::AddStep(Tween* pStep, bool pJoined) {
  if (mKind != Kind::kSequence || IsOver() || !IsUnstarted()) {
    Log::Error("Tween: steps go only into a sequence that has not started");
    return false;
  }
  if (!pStep || pStep->IsOver() || pStep->mStarted || pStep->mParent) {
    Log::Error("Tween: a step must be a tween that has not started and is in no sequence");
    return false;
  }
  for (const Tween* t = this; t; t = t->mParent) {
    if (t == pStep) {
      Log::Error("Tween: a sequence cannot hold itself");
      return false;
    }
  }
  // Take searches the top level only and leaves an empty slot there. From here the sequence owns
  // the step, and the mParent set below stops it from being added to another sequence.
  std::unique_ptr<Tween> owned = TweenRunner::Take(pStep);
  if (!owned) return false;
  owned->mParent = this;
  mSteps.push_back({std::move(owned), pJoined});
  return true;
}

void Tween::AddOwnStep(std::unique_ptr<Tween> pStep) {
  if (mKind != Kind::kSequence || IsOver() || !IsUnstarted()) {
    Log::Error("Tween: steps go only into a sequence that has not started");
    return;
  }
  TweenRunner::Register(pStep.get());
  pStep->mParent = this;
  mSteps.push_back({std::move(pStep), false});
}

void Tween::Advance(float pSeconds) {
  mElapsed += pSeconds;
  Goto(mElapsed);
}

void Tween::Goto(double pTime) {
  if (IsOver()) return;
  if (!IsTargetAlive()) {
    Kill();
    return;
  }
  if (pTime + kTimeEpsilon < mDelay) return;
  if (!mStarted) Begin();
  double local = std::max(0.0, pTime - mDelay);
  double length = Duration();
  // Inside a sequence a step must end for the sequence to go on, so it never loops forever.
  bool forever = mLoops < 0 && !mParent && length > 0.0;
  int loops = std::max(1, mLoops);
  if (!forever && local + kTimeEpsilon >= length * loops) {
    Complete();
    return;
  }
  // Length is above 0 here, since a zero length has completed above. With length 1, three loops
  // and a local time of 2.5, loop is 2: two loops are played to their end and rewound, then the
  // position is 0.5. Playing them out lets a sequence's steps finish even when one long frame
  // spans several loops.
  int loop = static_cast<int>(std::floor((local + kTimeEpsilon) / length));
  while (mLoopsDone < loop) {
    Position(length);
    if (IsOver()) return;
    Rewind();
    ++mLoopsDone;
  }
  Position(std::max(0.0, local - loop * length));
}

void Tween::Begin() {
  mStarted = true;
  switch (mKind) {
    case Kind::kMoveLocal:
    case Kind::kMoveLocalY:
      mFrom = mOwner->GetLocalPosition();
      break;
    case Kind::kScale:
      mFrom = mOwner->GetLocalScale();
      break;
    case Kind::kFade:
      mFrom = {mImage->GetAlpha(), 0.0f, 0.0f};
      break;
    case Kind::kShake: {
      mFrom = mOwner->GetLocalPosition();
      // At least one swing, even for a zero length. A vibrato of 10 over 0.5 seconds gives 5
      // swings, with fades of 1, 0.8, 0.6, 0.4 and 0.2 and alternating signs.
      int swings =
          std::max(1, static_cast<int>(std::lround(static_cast<float>(mVibrato) * mSeconds)));
      mShakePoints.assign(1, Vector3());
      float radians = mRandomness * std::numbers::pi_v<float> / 180.0f;
      for (int i = 1; i <= swings; ++i) {
        float fade = static_cast<float>(swings - i + 1) / static_cast<float>(swings);
        Vector3 swing = mStrength * (i % 2 == 1 ? fade : -fade);
        if (radians > 0.0f) {
          float turn = Random::Range(-radians, radians);
          float c = std::cos(turn);
          float s = std::sin(turn);
          swing = {swing.x * c - swing.y * s, swing.x * s + swing.y * c, swing.z};
        }
        mShakePoints.push_back(swing);
      }
      mShakePoints.push_back(Vector3());
      break;
    }
    case Kind::kSequence:
      Layout();
      break;
    case Kind::kInterval:
    case Kind::kCall:
      break;
  }
}

void Tween::Layout() {
  if (mKind != Kind::kSequence) return;
  // Append starts a step at the end of everything so far; Join at the last Append's start.
  double end = 0.0;
  double groupStart = 0.0;
  for (Step& s : mSteps) {
    // A nested sequence must be laid out first, because Span below depends on its length.
    // Appending 1 second, joining 2 and appending 0.5 gives starts of 0, 0 and 2 and a length of
    // 2.5.
    s.mTween->Layout();
    if (!s.mJoined) groupStart = end;
    s.mStart = groupStart;
    end = std::max(end, s.mStart + s.mTween->Span());
  }
  mLength = end;
}

double Tween::Duration() const { return mKind == Kind::kSequence ? mLength : mSeconds; }

double Tween::Span() const { return mDelay + Duration() * std::max(1, mLoops); }

void Tween::Position(double pPosition) {
  double length = Duration();
  if (mKind != Kind::kSequence) {
    Apply(length > 0.0 ? static_cast<float>(pPosition / length) : 1.0f);
    return;
  }
  double at = pPosition;
  if (mEase != Ease::kLinear && length > 0.0) {
    // The clamp keeps a curve that leaves the 0 to 1 range from moving the timeline past either
    // end.
    at = std::clamp(Evaluate(mEase, static_cast<float>(pPosition / length)) * length, 0.0, length);
  }
  // Steps are visited in timeline order; their callbacks may kill this sequence or destroy
  // its object, so check again after each one.
  for (Step& s : mSteps) {
    if (s.mTween->IsOver() || at + kTimeEpsilon < s.mStart) continue;
    // A step whose time has already passed gets a value beyond its span and completes, so a long
    // frame does not skip it.
    s.mTween->Goto(at - s.mStart);
    if (IsOver()) return;
    if (!IsTargetAlive()) {
      Kill();
      return;
    }
  }
}

void Tween::Rewind() {
  // Back to front, so that the first step's start value is the one that stays.
  for (auto it = mSteps.rbegin(); it != mSteps.rend(); ++it) {
    Tween& step = *it->mTween;
    if (step.mKilled || !step.mStarted) continue;
    if (!step.IsTargetAlive()) {
      step.Kill();
      continue;
    }
    // mStarted stays set, so Begin does not run again and the step replays from the start value
    // and shake points of its first run.
    step.mCompleted = false;
    step.mLoopsDone = 0;
    step.Rewind();
    step.Apply(0.0f);
  }
}

void Tween::Complete() {
  Position(Duration());
  if (IsOver()) return;
  // Set before the callbacks, so IsOver holds inside them: a Kill there does nothing and IsActive
  // is already false.
  mCompleted = true;
  // Copies: a callback may kill or replace this tween while it runs, and a step of a looping
  // sequence calls back again on the next loop.
  if (mAction) {
    auto action = mAction;
    action();
  }
  if (mOnComplete) {
    auto onComplete = mOnComplete;
    onComplete();
  }
}

void Tween::Apply(float pProgress) {
  // The end is set exactly, never through the curve's arithmetic.
  bool end = pProgress >= 1.0f;
  float eased = end ? 1.0f : Evaluate(mEase, pProgress);
  switch (mKind) {
    case Kind::kMoveLocal:
      mOwner->SetLocalPosition(end ? mTo : Vector3::Lerp(mFrom, mTo, eased));
      break;
    case Kind::kMoveLocalY: {
      // Read afresh instead of taken from mFrom, so that x and z set by other code since the start
      // survive.
      Vector3 p = mOwner->GetLocalPosition();
      p.y = end ? mTo.y : mFrom.y + (mTo.y - mFrom.y) * eased;
      mOwner->SetLocalPosition(p);
      break;
    }
    case Kind::kScale:
      mOwner->SetLocalScale(end ? mTo : Vector3::Lerp(mFrom, mTo, eased));
      break;
    case Kind::kFade:
      mImage->SetAlpha(end ? mTo.x : mFrom.x + (mTo.x - mFrom.x) * eased);
      break;
    case Kind::kShake:
      mOwner->SetLocalPosition(end ? mFrom : mFrom + ShakeOffset(eased));
      break;
    case Kind::kInterval:
    case Kind::kCall:
    case Kind::kSequence:
      break;
  }
}

Vector3 Tween::ShakeOffset(float pProgress) const {
  // The swings are equally long legs of one path from the start back to it.
  int legs = static_cast<int>(mShakePoints.size()) - 1;
  float along = std::clamp(pProgress, 0.0f, 1.0f) * static_cast<float>(legs);
  int leg = std::min(legs - 1, static_cast<int>(along));
  return Vector3::Lerp(mShakePoints[leg], mShakePoints[leg + 1], along - static_cast<float>(leg));
}

}  // namespace platform
