/*
 * Turns each handle call into a lookup by id in the runner, then a query or change on the tween
 * found there. An unknown id gives null and ends the call. Adding steps leaves the checks to the
 * sequence itself, while the option calls check here that the tween is not over.
 */
#include "platform/TweenHandle.h"

#include <memory>

#include "platform/Log.h"
#include "platform/Tween.h"
#include "platform/TweenRunner.h"

namespace platform {

bool TweenHandle::IsActive() const {
  const Tween* tween = TweenRunner::Find(mId);
  return tween && !tween->IsOver();
}

void TweenHandle::Kill() const {
  if (Tween* tween = TweenRunner::Find(mId)) tween->Kill();
}

TweenHandle TweenHandle::Append(TweenHandle pTween) const {
  if (Tween* tween = TweenRunner::Find(mId)) tween->AddStep(TweenRunner::Find(pTween.mId), false);
  return *this;
}

TweenHandle TweenHandle::Join(TweenHandle pTween) const {
  if (Tween* tween = TweenRunner::Find(mId)) tween->AddStep(TweenRunner::Find(pTween.mId), true);
  return *this;
}

TweenHandle TweenHandle::AppendInterval(float pSeconds) const {
  if (Tween* tween = TweenRunner::Find(mId)) {
    tween->AddOwnStep(
        std::unique_ptr<Tween>(new Tween(Tween::Kind::kInterval, tween->mOwner, pSeconds)));
  }
  return *this;
}

TweenHandle TweenHandle::AppendCallback(std::function<void()> pFunction) const {
  if (Tween* tween = TweenRunner::Find(mId)) {
    // With length 0 the callback runs as soon as the sequence's time reaches it and takes up none
    // of the timeline.
    auto call = std::unique_ptr<Tween>(new Tween(Tween::Kind::kCall, tween->mOwner, 0.0f));
    call->mAction = std::move(pFunction);
    tween->AddOwnStep(std::move(call));
  }
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> pFunction) const {
  Tween* tween = TweenRunner::Find(mId);
  // Accepted on a running tween too, since Complete reads the callback only at the end.
  if (tween && !tween->IsOver()) tween->mOnComplete = std::move(pFunction);
  return *this;
}

TweenHandle TweenHandle::SetEase(Ease pEase) const {
  Tween* tween = TweenRunner::Find(mId);
  if (tween && !tween->IsOver()) tween->mEase = pEase;
  return *this;
}

TweenHandle TweenHandle::SetRealTime(bool pRealTime) const {
  Tween* tween = TweenRunner::Find(mId);
  if (tween && !tween->IsOver()) tween->mRealTime = pRealTime;
  return *this;
}

TweenHandle TweenHandle::SetDelay(float pSeconds) const {
  Tween* tween = TweenRunner::Find(mId);
  if (!tween || tween->IsOver()) return *this;
  // The delay is part of Span, which an outer sequence's Layout uses to place its steps when it
  // starts, so the whole chain must be unstarted.
  if (tween->IsUnstarted()) {
    tween->mDelay = pSeconds > 0.0f ? pSeconds : 0.0f;
  } else {
    Log::Error("Tween: SetDelay on a tween that has started is ignored");
  }
  return *this;
}

TweenHandle TweenHandle::SetLoops(int pCount) const {
  Tween* tween = TweenRunner::Find(mId);
  if (!tween || tween->IsOver()) return *this;
  if (tween->IsUnstarted()) {
    // A count of -3 becomes -1, and 0 becomes 1.
    tween->mLoops = pCount < 0 ? -1 : (pCount == 0 ? 1 : pCount);
  } else {
    Log::Error("Tween: SetLoops on a tween that has started is ignored");
  }
  return *this;
}

}  // namespace platform
