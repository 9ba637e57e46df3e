#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/TweenHandle.h"

namespace platform {

class Component;
class Object;
class Tween;

// Runs every tween once per frame, after the components' updates. Tweens and callbacks may
// build, kill and destroy freely inside a step: a step runs only the tweens that existed when
// it began, and removes the killed and completed ones when it ends.
class TweenRunner {
 public:
  static void Step(float pDeltaTime, float pUnscaledDeltaTime);
  // Kills, without callbacks, every tween bound to the object (called before it is freed).
  static void KillAllOf(const Object* pObject);
  // Kills every tween that drives the component (an image's fade).
  static void KillAllOf(const Component* pComponent);
  // Kills and forgets every tween.
  static void Clear();
  // Tweens run by the runner itself (not counting steps inside sequences) that are not over.
  static int GetActiveCount();
  // Whether a tween still moves: one that is not over and runs on real time, or on game time
  // while game time goes on.
  static bool IsAnyMoving(bool pGameTimeRuns);

 private:
  friend class Tween;
  friend class TweenHandle;

  struct Registry {
    std::unordered_map<TweenId, Tween*> mIndex;   // every tween, steps of sequences included
    std::vector<std::unique_ptr<Tween>> mTweens;  // the top level; null where one was taken
    TweenId mNextId = 1;
    int mStepDepth = 0;
  };
  static Registry& Get();
  // Gives the tween an id; Add also schedules it on the top level.
  static TweenId Register(Tween* pTween);
  static TweenHandle Add(std::unique_ptr<Tween> pTween);
  static Tween* Find(TweenId pId);
  // Takes a top-level tween out of the runner's hands (it becomes a sequence's step).
  static std::unique_ptr<Tween> Take(Tween* pTween);
  static void Forget(const Tween* pTween);
  static void Sweep();
};

}  // namespace platform
