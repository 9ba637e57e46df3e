#pragma once
#include <cstdint>
#include <vector>

#include "platform/Routine.h"

namespace platform {

class Component;

// Resumes the timed routines between frames. Each routine belongs to a component and is
// destroyed, without resuming, when the component goes or the routine is stopped.
class RoutineRunner {
 public:
  ~RoutineRunner();
  RoutineId Start(Component* pOwner, Routine pRoutine, std::uint64_t pFrame);
  void Stop(RoutineId pId);
  void StopAll(const Component* pOwner);
  // Advances every waiting routine by the frame's durations and resumes those whose wait is
  // over. Routines started during this step wait for the next one.
  void Step(float pDeltaTime, float pUnscaledDeltaTime, std::uint64_t pFrame);
  int Count() const { return static_cast<int>(mEntries.size()); }
  // Seconds of real time until the first routine wants to resume (0: at the next frame; an
  // infinity when none waits, or every one waits on game time while it stands still).
  double GetSecondsUntilDue(float pTimeScale) const;

 private:
  struct Entry {
    RoutineId mId;
    Component* mOwner;
    Routine::Handle mHandle;
    std::uint64_t mSuspendFrame;
    bool mStopped;
  };
  void Resume(Entry& pEntry, std::uint64_t pFrame);
  void Sweep();
  std::vector<Entry> mEntries;
  RoutineId mNextId = 1;
  int mResumeDepth = 0;  // a routine's frame is never destroyed while it runs
};

}  // namespace platform
