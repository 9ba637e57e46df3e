/*
 * Sizes and draws a tinted rectangle. The sizing methods turn the sprite's pixels into the owning
 * object's size and do nothing without a sprite, while Draw passes that object's quad to the
 * renderer, with texture 0 when no sprite is set.
 */
#include "platform/Image.h"

#include <algorithm>

#include "platform/Drawer.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "platform/Sprite.h"

namespace platform {

void Image::SetNativeSize() {
  if (mSprite) GetObject()->SetSize({mSprite->mWidth / 4.0f, mSprite->mHeight / 4.0f});
}

void Image::FitSizeToSprite(float pMaxWidth, float pMaxHeight) {
  if (!mSprite || mSprite->mWidth <= 0 || mSprite->mHeight <= 0) return;
  float aspect = static_cast<float>(mSprite->mWidth) / static_cast<float>(mSprite->mHeight);
  // A 200x100 sprite in a 100x100 box: aspect 2, width min(100, 200) = 100, height 50.
  float width = std::min(pMaxWidth, pMaxHeight * aspect);
  GetObject()->SetSize({width, width / aspect});
}

void Image::ReadSettings(const Settings& pSettings) {
  std::string sprite = pSettings.GetString("sprite");
  if (!sprite.empty()) mSprite = Resources::LoadNamedSprite(sprite);
  mColor = pSettings.GetColor("color", mColor);
  // Read after the colour, so a separate alpha overrides the colour's own.
  if (pSettings.Has("alpha")) mColor.a = pSettings.GetFloat("alpha", mColor.a);
  mRaycastTarget = pSettings.GetBool("raycastTarget", mRaycastTarget);
}

void Image::Draw(Drawer& pDrawer) const {
  if (mColor.a <= 0.0f) return;
  pDrawer.GetRenderer().DrawTexture(mSprite ? mSprite->mTexture : 0, Drawer::QuadOf(*GetObject()), mColor);
}

}  // namespace platform
