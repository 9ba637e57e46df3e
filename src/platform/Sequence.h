#pragma once
#include "platform/TweenHandle.h"

namespace platform {

class Object;

// Builds sequences: a timeline of tweens, pauses and calls, run back to back (or joined)
// with exact carry-over of leftover time between steps. Bound to pOwner like any tween.
//   Sequence::Create(o).Append(Tween::Scale(o, big, 0.08f)).Append(Tween::Scale(o, one, 0.08f))
class Sequence {
 public:
  static TweenHandle Create(Object* pOwner);
};

}  // namespace platform
