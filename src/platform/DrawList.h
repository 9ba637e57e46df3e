#pragma once
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Renderer.h"

namespace platform {

// One drawing call of a frame, with the arguments it was made with.
struct DrawCall {
  bool mIsText = false;
  TextureId mTexture = 0;  // pictures only; 0 fills the quad
  ScreenQuad mQuad;
  Color mColor;
  std::string mText;  // texts only
  float mPixelSize = 0;
  TextAlign mAlign = TextAlign::kLeft;
  bool operator==(const DrawCall& pOther) const;
};

// What one frame draws, in order: its clear colour and its calls. Two frames with equal lists
// show the same picture, so a frame equal to the one on the screen need not be drawn again.
class DrawList {
 public:
  void Begin(const Color& pClear);
  void AddTexture(TextureId pTexture, const ScreenQuad& pQuad, const Color& pTint);
  void AddText(const std::string& pUtf8, float pPixelSize, const Color& pColor, const ScreenQuad& pQuad,
               TextAlign pAlign);

  const Color& GetClear() const { return mClear; }
  const std::vector<DrawCall>& GetCalls() const { return mCalls; }
  bool operator==(const DrawList& pOther) const = default;

 private:
  Color mClear{0, 0, 0, 1};
  std::vector<DrawCall> mCalls;
};

}  // namespace platform
