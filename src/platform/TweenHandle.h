#pragma once
#include <cstdint>
#include <functional>

#include "platform/Easing.h"

namespace platform {

using TweenId = std::uint64_t;

// Names one tween or sequence of the TweenRunner by id; copying it copies the name, never the
// tween. Every call is safe on an empty handle and on one whose tween is over: it does
// nothing. The builder calls return the handle itself, so they chain:
//   mTween = Sequence::Create(GetObject()).Append(a).AppendInterval(0.5f).OnComplete(fn);
// Set a tween's options before it starts; delay and loops are ignored once it has.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(TweenId pId) : mId(pId) {}

  TweenId GetId() const { return mId; }
  // Whether the handle names a tween at all (it may be over).
  bool IsValid() const { return mId != 0; }
  // Whether the tween is waiting or running: neither completed nor killed.
  bool IsActive() const;
  // Stops the tween where it is, without its final value and without its callbacks; a
  // sequence's steps stop with it.
  void Kill() const;

  // Sequences only. Append places a step after everything so far; Join runs a step together
  // with the last appended one. A tween given to a sequence stops running on its own; it
  // must not have started yet. A step of a sequence follows the sequence's clock, its own
  // real-time flag aside, and loops at most its given count (never forever).
  TweenHandle Append(TweenHandle pTween) const;
  TweenHandle Join(TweenHandle pTween) const;
  TweenHandle AppendInterval(float pSeconds) const;
  TweenHandle AppendCallback(std::function<void()> pFunction) const;

  // Called once, after the final value is set; not called when the tween is killed.
  TweenHandle OnComplete(std::function<void()> pFunction) const;
  // A tween's curve (default kDefault). On a sequence it bends the sequence's own timeline,
  // which is linear unless set.
  TweenHandle SetEase(Ease pEase) const;
  // Real time goes on while the time scale is 0; game time (the default) stops.
  TweenHandle SetRealTime(bool pRealTime = true) const;
  // Seconds to wait before starting; the start value is taken when the delay is over.
  TweenHandle SetDelay(float pSeconds) const;
  // Plays pCount times from its start value (-1: forever, never completing).
  TweenHandle SetLoops(int pCount) const;

  bool operator==(const TweenHandle&) const = default;

 private:
  TweenId mId = 0;
};

}  // namespace platform
