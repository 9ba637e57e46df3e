#pragma once
#include "platform/Vector3.h"

namespace platform {

class Engine;
class Object;

// Routes the pointer (the first touch, or the mouse) to interface elements: the topmost
// raycast target under the pointer decides; a button is pressed when the pointer goes down
// and comes up on it; a text field is focused by a press and loses focus by a press elsewhere.
class PointerEvents {
 public:
  static void Process(Engine& pEngine);
  static void Forget(const Object* pObject);
  static void Reset();
  // The topmost raycast target at the canvas point, or null.
  static Object* HitTest(Engine& pEngine, const Vector3& pCanvasPoint);
  static bool Contains(const Object& pObject, const Vector3& pCanvasPoint);
  static Vector3 ScreenToCanvas(float pX, float pY);

 private:
  static inline Object* sPressed = nullptr;
  static inline Object* sFocused = nullptr;
};

}  // namespace platform
