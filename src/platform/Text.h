/*
 * Keeps the string and style of one drawn text, which setters or a template's settings fill in and
 * Draw reads without changing them.
 */
#pragma once
#include <string>

#include "platform/Color.h"
#include "platform/Graphic.h"
#include "platform/Renderer.h"

namespace platform {

// A text drawn in its object's rectangle. Font size is in canvas units.
class Text : public Graphic {
 public:
  const std::string& GetText() const { return mText; }  // UTF-8
  // Taken by value and moved in, so a temporary string is stored without copying its characters.
  void SetText(std::string pText) { mText = std::move(pText); }
  float GetFontSize() const { return mFontSize; }
  void SetFontSize(float pSize) { mFontSize = pSize; }
  const Color& GetColor() const { return mColor; }
  void SetColor(const Color& pColor) { mColor = pColor; }
  TextAlign GetAlign() const { return mAlign; }
  void SetAlign(TextAlign pAlign) { mAlign = pAlign; }
  bool IsRaycastTarget() const override { return mRaycastTarget; }

  void ReadSettings(const Settings& pSettings) override;
  void Draw(Drawer& pDrawer) const override;

 private:
  std::string mText;
  float mFontSize = 24.0f;
  Color mColor = Color::Black();
  TextAlign mAlign = TextAlign::kCenter;
  // There is no setter: past this default, only ReadSettings can change it.
  bool mRaycastTarget = false;
};

}  // namespace platform
