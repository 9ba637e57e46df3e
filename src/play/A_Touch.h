#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Vector3.h"

// Polls the touch screen (or the mouse) once per frame and reports every contact as a point in
// screen pixels (origin at the bottom left) with a state code: 1 press, 2 drag, 3 release. A
// touch that holds still or is cancelled reports nothing. Subclasses act in TouchMove.
class A_Touch : public platform::Component {
 public:
  static constexpr std::int32_t kPress = 1;
  static constexpr std::int32_t kDrag = 2;
  static constexpr std::int32_t kRelease = 3;

  // The per-frame poll.
  void OnUpdate() override;
  // Reports every current touch in the platform's index order.
  void TouchControll();
  // Reports the left mouse button: down this frame, held, or up this frame.
  void KeyboardControll();
  virtual void TouchMove(const platform::Vector2& pVec, std::int32_t pState) {}
};
