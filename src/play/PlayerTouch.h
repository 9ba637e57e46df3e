#pragma once
#include "toolkit/A_Touch.h"

// Hands the player's touches to the board's selection as canvas points, while the level is
// being played.
class PlayerTouch : public A_Touch {
 public:
  void TouchMove(const platform::Vector2& pVec, TouchState pState) override;
  bool IsPlayOnPhone() const override;
};
