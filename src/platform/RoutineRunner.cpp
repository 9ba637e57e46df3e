#include "platform/RoutineRunner.h"

#include <algorithm>
#include <limits>

#include "platform/Component.h"

namespace platform {

RoutineRunner::~RoutineRunner() {
  for (Entry& e : mEntries) {
    if (e.mHandle) e.mHandle.destroy();
  }
}

RoutineId RoutineRunner::Start(Component* pOwner, Routine pRoutine, std::uint64_t pFrame) {
  Routine::Handle handle = pRoutine.Release();
  if (!handle) return 0;
  RoutineId id = mNextId++;
  mEntries.push_back({id, pOwner, handle, pFrame, false});
  // Run at once up to the first wait, as a caller expects from a plain call.
  Resume(mEntries.back(), pFrame);
  Sweep();
  return id;
}

void RoutineRunner::Resume(Entry& pEntry, std::uint64_t pFrame) {
  Routine::Handle handle = pEntry.mHandle;
  handle.promise().mWaitKind = Routine::promise_type::WaitKind::kNone;
  ++mResumeDepth;
  handle.resume();
  --mResumeDepth;
  // The vector may have grown during resume; find the entry again by its handle.
  for (Entry& e : mEntries) {
    if (e.mHandle == handle) {
      e.mSuspendFrame = pFrame;
      if (handle.done()) e.mStopped = true;
      break;
    }
  }
}

void RoutineRunner::Stop(RoutineId pId) {
  for (Entry& e : mEntries) {
    if (e.mId == pId) e.mStopped = true;
  }
}

void RoutineRunner::StopAll(const Component* pOwner) {
  for (Entry& e : mEntries) {
    if (e.mOwner == pOwner) e.mStopped = true;
  }
}

void RoutineRunner::Step(float pDeltaTime, float pUnscaledDeltaTime, std::uint64_t pFrame) {
  using Kind = Routine::promise_type::WaitKind;
  size_t count = mEntries.size();
  for (size_t i = 0; i < count && i < mEntries.size(); ++i) {
    if (mEntries[i].mStopped || mEntries[i].mSuspendFrame == pFrame) continue;
    // An owner destroyed this frame is only swept at the frame's end; its routines end now.
    if (mEntries[i].mOwner && mEntries[i].mOwner->IsDestroyed()) {
      mEntries[i].mStopped = true;
      continue;
    }
    auto& promise = mEntries[i].mHandle.promise();
    switch (promise.mWaitKind) {
      case Kind::kGameSeconds: promise.mRemaining -= pDeltaTime; break;
      case Kind::kRealSeconds: promise.mRemaining -= pUnscaledDeltaTime; break;
      case Kind::kFrames: promise.mRemaining -= 1.0f; break;
      case Kind::kNone: promise.mRemaining = 0.0f; break;
    }
    // A zero-second wait resumes on the next frame, never within the same one.
    if (promise.mRemaining <= 0.0f) Resume(mEntries[i], pFrame);
  }
  Sweep();
}

double RoutineRunner::GetSecondsUntilDue(float pTimeScale) const {
  using Kind = Routine::promise_type::WaitKind;
  double due = std::numeric_limits<double>::infinity();
  for (const Entry& e : mEntries) {
    if (e.mStopped || !e.mHandle) continue;
    const auto& promise = e.mHandle.promise();
    double seconds = 0;
    if (promise.mWaitKind == Kind::kRealSeconds) {
      seconds = promise.mRemaining;
    } else if (promise.mWaitKind == Kind::kGameSeconds) {
      seconds = pTimeScale > 0 ? promise.mRemaining / pTimeScale : std::numeric_limits<double>::infinity();
    }
    due = std::min(due, std::max(0.0, seconds));
  }
  return due;
}

void RoutineRunner::Sweep() {
  if (mResumeDepth > 0) return;
  for (Entry& e : mEntries) {
    if (e.mStopped && e.mHandle) {
      e.mHandle.destroy();
      e.mHandle = {};
    }
  }
  std::erase_if(mEntries, [](const Entry& e) { return !e.mHandle; });
}

}  // namespace platform
