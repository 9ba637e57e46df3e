#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/Easing.h"
#include "platform/TweenHandle.h"
#include "platform/Vector3.h"

namespace platform {

class Image;
class Object;

// One animation of the TweenRunner: a value of an object driven from what it is when the
// tween starts to a target, a pause, a delayed call, or a sequence of such steps (see
// Sequence). Every tween is bound to an object and dies silently with it. Build tweens with
// the calls below and steer them through the handle; the runner owns them. A null object
// gives an empty handle.
class Tween {
 public:
  static TweenHandle MoveLocal(Object* pObject, Vector3 pTo, float pSeconds);
  // Moves only the y of the local position, leaving x and z to others.
  static TweenHandle MoveLocalY(Object* pObject, float pTo, float pSeconds);
  static TweenHandle Scale(Object* pObject, Vector3 pTo, float pSeconds);
  // The image's alpha; bound to the image's object (and to the image itself).
  static TweenHandle Fade(Image* pImage, float pAlpha, float pSeconds);
  // Shakes the local position about where it starts and returns there exactly: pVibrato
  // swings per second, alternately along +pStrength and -pStrength (per axis), fading out to
  // nothing; each swing is turned in the x-y plane by a random angle of up to pRandomness
  // degrees (0 to 180), drawn from the shared Random (none are drawn at 0).
  static TweenHandle ShakePosition(Object* pObject, float pSeconds, Vector3 pStrength,
                                   int pVibrato = 10, float pRandomness = 90);
  // Calls pFunction after pDelay seconds, unless pOwner is destroyed first.
  static TweenHandle Call(Object* pOwner, std::function<void()> pFunction, float pDelay);

  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  ~Tween();

 private:
  friend class Sequence;
  friend class TweenHandle;
  friend class TweenRunner;

  enum class Kind { kMoveLocal, kMoveLocalY, kScale, kFade, kShake, kInterval, kCall, kSequence };
  struct Step {
    std::unique_ptr<Tween> mTween;
    bool mJoined;
    double mStart = 0.0;  // on the sequence's timeline
  };

  Tween(Kind pKind, Object* pOwner, float pSeconds);
  static TweenHandle Start(std::unique_ptr<Tween> pTween);

  bool IsOver() const { return mKilled || mCompleted; }
  // True while neither this tween nor any sequence holding it has started.
  bool IsUnstarted() const;
  bool IsTargetAlive() const;
  void Kill();
  // Adds a step to a sequence; false (and nothing changes) when the step cannot be taken.
  bool AddStep(Tween* pStep, bool pJoined);
  void AddOwnStep(std::unique_ptr<Tween> pStep);

  // A top-level tween's frame: its own clock moves by pSeconds.
  void Advance(float pSeconds);
  // Brings the tween to pTime seconds after it was scheduled (its delay included), starting,
  // looping and completing on the way.
  void Goto(double pTime);
  void Begin();
  void Layout();
  double Duration() const;
  double Span() const;
  // Sets the state at pPosition seconds into the current loop (0 to Duration()).
  void Position(double pPosition);
  // Sends a sequence's steps back to their start values for its next loop.
  void Rewind();
  void Complete();
  void Apply(float pProgress);
  Vector3 ShakeOffset(float pProgress) const;

  TweenId mId = 0;
  Kind mKind;
  Object* mOwner;
  Image* mImage = nullptr;
  Tween* mParent = nullptr;
  float mSeconds;
  float mDelay = 0.0f;
  int mLoops = 1;
  Ease mEase = Ease::kDefault;
  bool mRealTime = false;
  std::function<void()> mAction;
  std::function<void()> mOnComplete;

  Vector3 mFrom;
  Vector3 mTo;  // alpha in x
  Vector3 mStrength;
  int mVibrato = 10;
  float mRandomness = 90.0f;
  std::vector<Vector3> mShakePoints;  // offsets from the start, first and last zero

  std::vector<Step> mSteps;
  double mLength = 0.0;  // a sequence's timeline, fixed when it starts

  double mElapsed = 0.0;
  int mLoopsDone = 0;
  bool mStarted = false;
  bool mCompleted = false;
  bool mKilled = false;
};

}  // namespace platform
