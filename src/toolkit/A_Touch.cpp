#include "toolkit/A_Touch.h"

#include "platform/Input.h"

using platform::Input;
using platform::TouchPhase;

void A_Touch::OnUpdate() {
  if (!IsPlayOnPhone()) {
    KeyboardControll();
    return;
  }
  // A desktop has a mouse and seldom a touch screen: the mouse serves while no finger is down.
  // The backends keep touches out of the mouse, so one contact is never reported twice.
  if (Input::GetTouchCount() > 0) TouchControll();
  else KeyboardControll();
}

void A_Touch::TouchControll() {
  for (int i = 0; i < Input::GetTouchCount(); ++i) {
    const platform::Touch touch = Input::GetTouch(i);
    switch (touch.mPhase) {
      case TouchPhase::kBegan: TouchMove(touch.mPosition, kPress); break;
      case TouchPhase::kMoved: TouchMove(touch.mPosition, kDrag); break;
      case TouchPhase::kEnded: TouchMove(touch.mPosition, kRelease); break;
      case TouchPhase::kStationary:
      case TouchPhase::kCanceled: break;
    }
  }
}

void A_Touch::KeyboardControll() {
  const platform::Vector3 mouse = Input::GetMousePosition();
  if (Input::GetMouseButtonDown(0)) TouchMove({mouse.x, mouse.y}, kPress);
  else if (Input::GetMouseButton(0)) TouchMove({mouse.x, mouse.y}, kDrag);
  else if (Input::GetMouseButtonUp(0)) TouchMove({mouse.x, mouse.y}, kRelease);
}
