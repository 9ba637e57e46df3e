/*
 * Converts positions between canvas units, screen pixels and world space, and works out layout
 * scales from the screen's shape. Init must run first, since the conversions and scales use
 * kCanvasSizeX, which is 0 until then. World conversions go through screen pixels and the camera
 * in both directions.
 */
#include "toolkit/ZebCanvas.h"

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/Screen.h"

namespace {
// A new game in the same process starts from these values again.
const bool kResets = platform::ProcessState::OnReset([] { ZebCanvas::kCanvasSizeX = 0.0f; });
}  // namespace

using platform::Screen;
using platform::Vector3;

namespace {
// As float, so that 1920 / 1080 gives 1.78 and not the integer 1.
float ScreenW() { return static_cast<float>(Screen::GetWidth()); }
float ScreenH() { return static_cast<float>(Screen::GetHeight()); }
}  // namespace

void ZebCanvas::Init() { kCanvasSizeX = Screen::CanvasWidth(); }

float ZebCanvas::GetScreenRatio() {
  // The quotient in single precision, as the layouts have always compared it.
  return static_cast<float>(Screen::GetHeight()) / static_cast<float>(Screen::GetWidth());
}

// A canvas 337.5 units wide, as on a 1080 by 1920 screen, gives about 1.24.
float ZebCanvas::GetScaleRatio() { return kCanvasSizeX / 272.0f; }

void ZebCanvas::BkFillScaleToScreen(platform::Object* pBk) {
  if (ScreenH() / ScreenW() >= 1.75f) return;
  // Each axis is stretched on its own: a 300 by 600 image on a 450 by 600 canvas gets 1.5 and 1.
  // The size must not be 0.
  const platform::Vector2& size = pBk->GetSize();
  pBk->SetLocalScale({kCanvasSizeX / size.x, kCanvasSizeY / size.y, 1.0f});
}

Vector3 ZebCanvas::GetScreenPointByUIPoint(const Vector3& pVec) {
  // Moves the origin from the centre to the bottom left, then scales. On 1080 by 1920 the factor
  // is 3.2, so canvas (0, 0) becomes pixel (540, 960).
  float f = ScreenH() / kCanvasSizeY;
  return {(pVec.x + kCanvasSizeX * 0.5f) * f, (pVec.y + kCanvasSizeY * 0.5f) * f, 0.0f};
}

Vector3 ZebCanvas::GetUIPointByScreenPoint(const Vector3& pVec) {
  // One factor serves both axes because the canvas has the screen's proportions.
  float r = kCanvasSizeX / ScreenW();
  return {pVec.x * r - kCanvasSizeX * 0.5f, pVec.y * r - kCanvasSizeY * 0.5f, 0.0f};
}

Vector3 ZebCanvas::GetWorldPointByUIPoint(const Vector3& pUIPoint) {
  Vector3 world = platform::Camera::ScreenToWorldPoint(GetScreenPointByUIPoint(pUIPoint));
  return {world.x, world.y, 0.0f};
}

Vector3 ZebCanvas::GetUIPointByWorldPoint(const Vector3& pWorldPoint) {
  return GetUIPointByScreenPoint(platform::Camera::WorldToScreenPoint(pWorldPoint));
}

Vector3 ZebCanvas::GetParentUIPointByChildUIPoint(const platform::Object* pChild, int parentNum) {
  if (!pChild) {
    platform::Log::Error("ERROR: Transform 为空");
    return {0, 0, 0};
  }
  Vector3 p = pChild->GetLocalPosition();
  const platform::Object* current = pChild;
  // A child at x 10 under a parent at x 100 with scale 2 gives 120. The climb stops early at the
  // root, and z stays the child's own.
  for (int i = 0; i < parentNum; ++i) {
    current = current->GetParent();
    if (!current) break;
    p.x = current->GetLocalPosition().x + p.x * current->GetLocalScale().x;
    p.y = current->GetLocalPosition().y + p.y * current->GetLocalScale().y;
  }
  return p;
}

// Multiplies the child's scale by those of up to parentNum parents: 0.5 under a parent of 2 gives
// 1. pChild must not be null.
platform::Vector2 ZebCanvas::GetRealScale(const platform::Object* pChild, int parentNum) {
  platform::Vector2 s{pChild->GetLocalScale().x, pChild->GetLocalScale().y};
  const platform::Object* current = pChild;
  for (int i = 0; i < parentNum; ++i) {
    current = current->GetParent();
    if (!current) break;
    s.x *= current->GetLocalScale().x;
    s.y *= current->GetLocalScale().y;
  }
  return s;
}
