/*
 * Loads a text's look from settings and passes it to the renderer, which draws within the object's
 * rectangle.
 */
#include "platform/Text.h"

#include <cmath>

#include "platform/Drawer.h"
#include "platform/Object.h"
#include "platform/Settings.h"

namespace platform {

void Text::ReadSettings(const Settings& pSettings) {
  mText = pSettings.GetString("text", mText);
  mFontSize = pSettings.GetFloat("fontSize", mFontSize);
  mColor = pSettings.GetColor("color", mColor);
  std::string align = pSettings.GetString("align", "center");
  // A value other than "left" or "right" centres the text, even if SetAlign chose otherwise
  // before.
  mAlign = align == "left" ? TextAlign::kLeft : align == "right" ? TextAlign::kRight : TextAlign::kCenter;
  mRaycastTarget = pSettings.GetBool("raycastTarget", mRaycastTarget);
}

void Text::Draw(Drawer& pDrawer) const {
  if (mText.empty() || mColor.a <= 0.0f) return;
  // The absolute value keeps the font size positive on an object flipped in y.
  float scale = std::fabs(GetObject()->GetWorldScale().y);
  pDrawer.GetRenderer().DrawText(mText, mFontSize * scale * Drawer::PixelsPerUnit(), mColor,
                                 Drawer::QuadOf(*GetObject()), mAlign);
}

}  // namespace platform
