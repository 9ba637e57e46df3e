#pragma once
#include <deque>

#include "platform/Input.h"
#include "platform/Vector3.h"

namespace platform {
class Object;
}

// Touch reports planned ahead, one frame apart, as a finger gives them: screen pixels with the
// origin at the bottom left, finger 0. Bots plan a gesture, then hand the input one step a
// frame before the frame runs.
class TouchPlan {
 public:
  // The screen pixel under an object's centre.
  static platform::Vector3 ScreenPointOf(const platform::Object* pObject);

  // pFrames frames without a report.
  void Wait(int pFrames);
  // Down on one frame, up on the next.
  void Tap(const platform::Vector3& pScreen);
  // Down at pFrom, pMoves moves in even steps to pTo (a frame each), up at pTo.
  void Drag(const platform::Vector3& pFrom, const platform::Vector3& pTo, int pMoves);
  // A drag from the centre of one object to the centre of another, e.g. the first and last
  // cell of a run.
  void DragOver(const platform::Object* pFrom, const platform::Object* pTo, int pMoves);

  bool IsEmpty() const { return mSteps.empty(); }
  void Clear() { mSteps.clear(); }
  // Hands the input this frame's report, if any; call once per frame, before the frame's step.
  void QueueFrame();

 private:
  struct Step {
    bool mTouch = false;
    platform::TouchPhase mPhase = platform::TouchPhase::kBegan;
    platform::Vector3 mAt;
  };
  std::deque<Step> mSteps;
};
