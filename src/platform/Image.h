#pragma once
#include "platform/Color.h"
#include "platform/Graphic.h"

namespace platform {

struct Sprite;

// Draws a sprite stretched over its object's rectangle, tinted by a colour; without a sprite
// it fills the rectangle with the colour. Blocks presses to what lies beneath when it is a
// raycast target.
class Image : public Graphic {
 public:
  const Sprite* GetSprite() const { return mSprite; }
  void SetSprite(const Sprite* pSprite) { mSprite = pSprite; }
  const Color& GetColor() const { return mColor; }
  void SetColor(const Color& pColor) { mColor = pColor; }
  float GetAlpha() const { return mColor.a; }
  void SetAlpha(float pAlpha) { mColor.a = pAlpha; }
  bool IsRaycastTarget() const override { return mRaycastTarget; }
  void SetRaycastTarget(bool p) { mRaycastTarget = p; }
  // Sets the object's rectangle to the sprite's size at 4 pixels per canvas unit.
  void SetNativeSize();
  // Sets the object's rectangle to the largest one of the sprite's proportions that fits a box
  // of pMaxWidth x pMaxHeight, so a picture of any shape is never squashed.
  void FitSizeToSprite(float pMaxWidth, float pMaxHeight);

  void ReadSettings(const Settings& pSettings) override;
  void Draw(Drawer& pDrawer) const override;

 private:
  const Sprite* mSprite = nullptr;
  Color mColor = Color::White();
  bool mRaycastTarget = true;
};

}  // namespace platform
