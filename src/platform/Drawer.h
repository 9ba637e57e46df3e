#pragma once
#include "platform/Renderer.h"
#include "platform/Vector3.h"

namespace platform {

class Object;

// Walks the object tree in drawing order and hands each graphic the conversion from its
// object's rectangle in canvas units to a quad in screen pixels.
class Drawer {
 public:
  explicit Drawer(Renderer& pRenderer) : mRenderer(pRenderer) {}
  void DrawTree(const Object& pRoot);
  Renderer& GetRenderer() { return mRenderer; }

  // The rectangle of pObject (size and pivot, scaled and turned as in the world) on screen.
  static ScreenQuad QuadOf(const Object& pObject);
  // A quad of pSize canvas units centred on the canvas point pCenter, turned by pDegrees
  // counter-clockwise.
  static ScreenQuad QuadAt(const Vector3& pCenter, const Vector2& pSize, float pDegrees);
  // Canvas units per screen pixel are the same on both axes; this is pixels per unit.
  static float PixelsPerUnit();

 private:
  void DrawObject(const Object& pObject);
  Renderer& mRenderer;
};

}  // namespace platform
