#include "play/A_Touch.h"

#include "frame/GameDefine.h"
#include "platform/Input.h"

using platform::Input;
using platform::TouchPhase;

void A_Touch::OnUpdate() {
  if (!GameDefine::kIsPlayOnPhone) {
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
    std::int32_t state = 0;
    switch (touch.mPhase) {
      case TouchPhase::kBegan: state = kPress; break;
      case TouchPhase::kMoved: state = kDrag; break;
      case TouchPhase::kEnded: state = kRelease; break;
      case TouchPhase::kStationary:
      case TouchPhase::kCanceled: break;
    }
    if (state != 0) TouchMove(touch.mPosition, state);
  }
}

void A_Touch::KeyboardControll() {
  const platform::Vector3 mouse = Input::GetMousePosition();
  std::int32_t state = 0;
  if (Input::GetMouseButtonDown(0)) state = kPress;
  else if (Input::GetMouseButton(0)) state = kDrag;
  else if (Input::GetMouseButtonUp(0)) state = kRelease;
  if (state != 0) TouchMove({mouse.x, mouse.y}, state);
}
