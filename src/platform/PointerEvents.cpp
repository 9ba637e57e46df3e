#include "platform/PointerEvents.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/Screen.h"

namespace platform {

namespace {
bool IsRaycastTarget(const Object& pObject) {
  for (const auto& c : pObject.GetComponents()) {
    if (!c->IsDestroyed() && c->IsEnabled() && c->IsRaycastTarget()) return true;
  }
  return false;
}

void FindTopmost(Object& pObject, const Vector3& pPoint, Object*& pHit) {
  if (!pObject.IsActiveSelf() || pObject.IsDestroyed()) return;
  if (IsRaycastTarget(pObject) && PointerEvents::Contains(pObject, pPoint)) pHit = &pObject;
  for (int i = 0; i < pObject.GetChildCount(); ++i) FindTopmost(*pObject.GetChild(i), pPoint, pHit);
}

// The press handler for a hit: the object itself or its nearest ancestor with a button or field.
Object* Handler(Object* pHit) {
  for (Object* o = pHit; o; o = o->GetParent()) {
    if (auto* b = o->GetComponent<Button>(); b && b->IsEnabled()) return o;
    if (auto* f = o->GetComponent<InputField>(); f && f->IsEnabled()) return o;
  }
  return nullptr;
}
}  // namespace

Vector3 PointerEvents::ScreenToCanvas(float pX, float pY) {
  float ppu = Screen::PixelsPerUnit();
  return {pX / ppu - Screen::CanvasWidth() * 0.5f, pY / ppu - Screen::kCanvasHeight * 0.5f, 0};
}

bool PointerEvents::Contains(const Object& pObject, const Vector3& pCanvasPoint) {
  Vector3 local = pObject.InverseTransformPoint(pCanvasPoint);
  const Vector2& size = pObject.GetSize();
  const Vector2& pivot = pObject.GetPivot();
  return local.x >= -pivot.x * size.x && local.x <= (1 - pivot.x) * size.x && local.y >= -pivot.y * size.y &&
         local.y <= (1 - pivot.y) * size.y;
}

Object* PointerEvents::HitTest(Engine& pEngine, const Vector3& pCanvasPoint) {
  Object* hit = nullptr;
  FindTopmost(*pEngine.GetSceneRoot(), pCanvasPoint, hit);
  FindTopmost(*pEngine.GetPersistentRoot(), pCanvasPoint, hit);
  return hit;
}

void PointerEvents::Process(Engine& pEngine) {
  bool down = false, up = false;
  Vector2 at;
  if (Input::GetTouchCount() > 0) {
    Touch touch = Input::GetTouch(0);
    down = touch.mPhase == TouchPhase::kBegan;
    up = touch.mPhase == TouchPhase::kEnded || touch.mPhase == TouchPhase::kCanceled;
    at = touch.mPosition;
  } else {
    down = Input::GetMouseButtonDown(0);
    up = Input::GetMouseButtonUp(0);
    Vector3 mouse = Input::GetMousePosition();
    at = {mouse.x, mouse.y};
  }
  if (!down && !up) return;
  Object* handler = Handler(HitTest(pEngine, ScreenToCanvas(at.x, at.y)));
  if (down) {
    if (sFocused && sFocused != handler) {
      Object* focused = sFocused;
      sFocused = nullptr;
      if (auto* field = focused->GetComponent<InputField>()) field->EndEdit();
    }
    sPressed = handler;
    return;
  }
  Object* pressed = sPressed;
  sPressed = nullptr;
  if (!pressed || pressed != handler || !pressed->IsActiveInHierarchy()) return;
  if (auto* field = pressed->GetComponent<InputField>()) {
    field->Focus();
    sFocused = pressed;
  } else if (auto* button = pressed->GetComponent<Button>()) {
    button->Press();
  }
}

void PointerEvents::Forget(const Object* pObject) {
  if (sPressed == pObject) sPressed = nullptr;
  if (sFocused == pObject) sFocused = nullptr;
}

void PointerEvents::Reset() { sPressed = sFocused = nullptr; }

}  // namespace platform
