#pragma once
#include <vector>

#include "platform/Component.h"

class Box;

// Pops the slots of one accepted idiom one after another, 0.15 s apart, then removes itself.
class BoxSmallGroup : public platform::Component {
 public:
  // A dormant group on a new object at the scene root.
  static BoxSmallGroup* Create();
  void Add(Box* pBox);
  // Pops the first slot at once and the others at the interval.
  void BeginExcute();
  // Pops the next slot or, when none is left, destroys the group's object.
  void ExcuteScale();

  void OnUpdate() override;
  // Its pulse is timed in its updates once it started.
  bool WantsGameFrames() const override { return mTimeIndex >= -1.0f; }

  std::vector<Box*> mBoxList;
  float mTimeIndex = -100.0f;
};
