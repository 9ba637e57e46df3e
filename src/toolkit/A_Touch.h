#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Vector3.h"

// What a contact did this frame, as the game's touch receivers see it.
enum class TouchState : std::int32_t { kPress = 1, kDrag = 2, kRelease = 3 };

// Polls the touch screen (or the mouse) once per frame and reports every contact as a point in
// screen pixels (origin at the bottom left) with its state. A touch that holds still or is
// cancelled reports nothing. Subclasses act in TouchMove.
class A_Touch : public platform::Component {
 public:
  static constexpr TouchState kPress = TouchState::kPress;
  static constexpr TouchState kDrag = TouchState::kDrag;
  static constexpr TouchState kRelease = TouchState::kRelease;

  // The per-frame poll.
  void OnUpdate() override;
  // Reports every current touch in the platform's index order.
  void TouchControll();
  // Reports the left mouse button: down this frame, held, or up this frame.
  void KeyboardControll();
  virtual void TouchMove(const platform::Vector2& pVec, TouchState pState) {}
  // Whether the game runs on a touch screen; off the phone only the mouse is read.
  virtual bool IsPlayOnPhone() const { return true; }
};
