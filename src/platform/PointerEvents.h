#pragma once
#include "platform/Vector3.h"

namespace platform {

class Engine;
class Object;

// Routes the pointer (the first touch, or the mouse) to interface elements: the topmost
// raycast target under the pointer decides; a button is pressed when the pointer goes down
// and comes up on it; a text field is focused by a press and loses focus by a press elsewhere.
// Buttons and fields smaller than the minimum target size take presses beside them too, up to
// that size, where nothing else would take the press.
class PointerEvents {
 public:
  static void Process(Engine& pEngine);
  static void Forget(const Object* pObject);
  static void Reset();
  // The topmost raycast target at the canvas point, or null.
  static Object* HitTest(Engine& pEngine, const Vector3& pCanvasPoint);
  static bool Contains(const Object& pObject, const Vector3& pCanvasPoint);
  static Vector3 ScreenToCanvas(float pX, float pY);
  // The button or field a press at the canvas point goes to, or null.
  static Object* TargetAt(Engine& pEngine, const Vector3& pCanvasPoint);
  // The smallest side, in canvas units, of the area that takes a press for a button or field
  // (0, the default: each takes presses on its own rectangle only).
  static void SetMinimumTargetSize(float pUnits) { sMinimumTargetSize = pUnits; }
  // A field focused other than by a press (the machine's own text editing): a press elsewhere
  // ends its edit, as it ends one a press began.
  static void SetFocused(Object* pObject) { sFocused = pObject; }

 private:
  static inline Object* sPressed = nullptr;
  static inline Object* sFocused = nullptr;
  static inline float sMinimumTargetSize = 0;
};

}  // namespace platform
