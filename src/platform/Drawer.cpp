/*
 * Walks the tree depth first, so children land over their parent and later siblings over earlier
 * ones, and turns canvas rectangles into pixel quads.
 */
#include "platform/Drawer.h"

#include <cmath>

#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Screen.h"

namespace platform {

float Drawer::PixelsPerUnit() { return Screen::PixelsPerUnit(); }

ScreenQuad Drawer::QuadAt(const Vector3& pCenter, const Vector2& pSize, float pDegrees) {
  float ppu = PixelsPerUnit();
  ScreenQuad quad;
  quad.mCenterX = (pCenter.x + Screen::CanvasWidth() * 0.5f) * ppu;
  // Canvas y points up from the centre: at 2 pixels per unit, y = 100 lands 200 pixels above
  // mid-screen.
  quad.mCenterY = (Screen::kCanvasHeight * 0.5f - pCenter.y) * ppu;
  quad.mWidth = pSize.x * ppu;
  quad.mHeight = pSize.y * ppu;
  quad.mRotation = -pDegrees;  // the screen's y axis points down
  return quad;
}

ScreenQuad Drawer::QuadOf(const Object& pObject) {
  Vector3 scale = pObject.GetWorldScale();
  const Vector2& size = pObject.GetSize();
  const Vector2& pivot = pObject.GetPivot();
  // The rectangle's centre relative to the pivot, in the object's own space.
  Vector3 offset{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0};
  // A pivot of (0, 0) on a 100 by 40 object gives the offset (50, 20).
  Vector3 center = pObject.TransformPoint(offset);
  float degrees = pObject.GetWorldRotation().ZDegrees();
  // A mirrored object has a negative scale; the quad's size must stay positive.
  return QuadAt(center, {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)}, degrees);
}

void Drawer::DrawTree(const Object& pRoot) { DrawObject(pRoot); }

void Drawer::DrawObject(const Object& pObject) {
  // Returning here hides the whole subtree, not just this object.
  if (!pObject.IsActiveSelf() || pObject.IsDestroyed()) return;
  for (const auto& component : pObject.GetComponents()) {
    if (component->IsDestroyed() || !component->IsEnabled()) continue;
    if (const Graphic* graphic = component->AsGraphic()) graphic->Draw(*this);
  }
  for (int i = 0; i < pObject.GetChildCount(); ++i) DrawObject(*pObject.GetChild(i));
}

}  // namespace platform
