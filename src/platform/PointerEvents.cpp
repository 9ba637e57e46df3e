#include "platform/PointerEvents.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/Screen.h"

namespace platform {

namespace {
bool IsPressable(const Object& pObject) {
  for (const auto& c : pObject.GetComponents()) {
    if (!c->IsDestroyed() && c->IsEnabled() && c->IsPressable()) return true;
  }
  return false;
}

bool IsRaycastTarget(const Object& pObject) {
  for (const auto& c : pObject.GetComponents()) {
    if (!c->IsDestroyed() && c->IsEnabled() && c->IsRaycastTarget()) return true;
  }
  return false;
}

// The press handler for a hit: the object itself or its nearest ancestor with a button or field.
Object* Handler(Object* pHit) {
  for (Object* o = pHit; o; o = o->GetParent()) {
    if (auto* b = o->GetComponent<Button>(); b && b->IsEnabled()) return o;
    if (auto* f = o->GetComponent<InputField>(); f && f->IsEnabled()) return o;
  }
  return nullptr;
}

// What lies under a canvas point, in drawing order (later is on top): the topmost raycast
// target, and the pressables whose widened area holds the point, with how far it is from their
// own rectangle.
struct PointHits {
  struct Near {
    Object* mObject;
    int mOrder;
    float mDistance;
  };
  Object* mTop = nullptr;
  int mTopOrder = -1;
  std::vector<Near> mNear;
  int mOrder = 0;
};

// How far pPoint lies outside pObject's rectangle, in canvas units, when it lies within the
// rectangle widened to pMinimum units a side (and centred on it); negative when it does not.
float WidenedDistance(const Object& pObject, const Vector3& pPoint, float pMinimum) {
  Vector3 local = pObject.InverseTransformPoint(pPoint);
  Vector3 scale = pObject.GetWorldScale();
  const Vector2& size = pObject.GetSize();
  const Vector2& pivot = pObject.GetPivot();
  float distance = 0;
  const float offsets[2] = {local.x - (0.5f - pivot.x) * size.x, local.y - (0.5f - pivot.y) * size.y};
  const float sizes[2] = {size.x, size.y};
  const float scales[2] = {std::fabs(scale.x), std::fabs(scale.y)};
  for (int axis = 0; axis < 2; ++axis) {
    if (scales[axis] <= 0) return -1;
    float half = std::max(sizes[axis], pMinimum / scales[axis]) * 0.5f;
    float away = std::fabs(offsets[axis]);
    if (away > half) return -1;
    distance = std::max(distance, (away - sizes[axis] * 0.5f) * scales[axis]);
  }
  return distance;
}

void CollectHits(Object& pObject, const Vector3& pPoint, float pMinimum, PointHits& pHits) {
  if (!pObject.IsActiveSelf() || pObject.IsDestroyed()) return;
  int order = pHits.mOrder++;
  if (IsRaycastTarget(pObject) && PointerEvents::Contains(pObject, pPoint)) {
    pHits.mTop = &pObject;
    pHits.mTopOrder = order;
  }
  if (pMinimum > 0 && IsPressable(pObject)) {
    float distance = WidenedDistance(pObject, pPoint, pMinimum);
    if (distance > 0) pHits.mNear.push_back({&pObject, order, distance});
  }
  for (int i = 0; i < pObject.GetChildCount(); ++i) CollectHits(*pObject.GetChild(i), pPoint, pMinimum, pHits);
}
}  // namespace

Vector3 PointerEvents::ScreenToCanvas(float pX, float pY) {
  float ppu = Screen::PixelsPerUnit();
  // Moves the origin to the canvas centre: at 2 pixels per unit on a canvas 800 wide, x = 1000
  // becomes 500 - 400 = 100.
  return {pX / ppu - Screen::CanvasWidth() * 0.5f, pY / ppu - Screen::kCanvasHeight * 0.5f, 0};
}

bool PointerEvents::Contains(const Object& pObject, const Vector3& pCanvasPoint) {
  Vector3 local = pObject.InverseTransformPoint(pCanvasPoint);
  const Vector2& size = pObject.GetSize();
  const Vector2& pivot = pObject.GetPivot();
  // A width of 100 with pivot 0.5 spans -50 to 50, and with pivot 0 spans 0 to 100, edges
  // included.
  return local.x >= -pivot.x * size.x && local.x <= (1 - pivot.x) * size.x && local.y >= -pivot.y * size.y &&
         local.y <= (1 - pivot.y) * size.y;
}

Object* PointerEvents::HitTest(Engine& pEngine, const Vector3& pCanvasPoint) {
  PointHits hits;
  CollectHits(*pEngine.GetSceneRoot(), pCanvasPoint, 0, hits);
  CollectHits(*pEngine.GetPersistentRoot(), pCanvasPoint, 0, hits);
  return hits.mTop;
}

// What the pointer hits takes the press; where that is nothing pressable, the nearest button or
// field whose widened area holds the point and that is drawn above it (a small button takes a
// finger that lands just beside it, never one that lands on another button or on a panel over it).
Object* PointerEvents::TargetAt(Engine& pEngine, const Vector3& pCanvasPoint) {
  PointHits hits;
  CollectHits(*pEngine.GetSceneRoot(), pCanvasPoint, sMinimumTargetSize, hits);
  CollectHits(*pEngine.GetPersistentRoot(), pCanvasPoint, sMinimumTargetSize, hits);
  if (Object* handler = Handler(hits.mTop)) return handler;
  const PointHits::Near* best = nullptr;
  for (const PointHits::Near& near : hits.mNear) {
    if (near.mOrder < hits.mTopOrder) continue;
    if (!best || near.mDistance <= best->mDistance) best = &near;
  }
  return best ? best->mObject : nullptr;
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
  Object* handler = TargetAt(pEngine, ScreenToCanvas(at.x, at.y));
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
