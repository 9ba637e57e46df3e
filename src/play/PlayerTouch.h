#pragma once
#include "toolkit/A_Touch.h"

class Manager;

// Hands the player's touches to the board's selection as canvas points, while the level is
// being played.
class PlayerTouch : public A_Touch {
 public:
  PlayerTouch() = default;
  // pManager: the board whose selection the touches go to.
  explicit PlayerTouch(Manager* pManager) : mManager(pManager) {}

  void TouchMove(const platform::Vector2& pVec, TouchState pState) override;
  bool IsPlayOnPhone() const override;

  Manager* mManager = nullptr;
};
