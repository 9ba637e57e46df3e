/*
 * Records a frame's drawing calls with their arguments, so that two frames can be compared. Begin
 * starts a new list, and the Add methods append in painting order, which counts in the comparison.
 */
#include "platform/DrawList.h"

namespace platform {

// Floats are compared exactly, so the smallest movement makes two calls differ. The text comes
// last, after the cheaper fields.
bool DrawCall::operator==(const DrawCall& pOther) const {
  const ScreenQuad& a = mQuad;
  const ScreenQuad& b = pOther.mQuad;
  return mIsText == pOther.mIsText && mTexture == pOther.mTexture && a.mCenterX == b.mCenterX &&
         a.mCenterY == b.mCenterY && a.mWidth == b.mWidth && a.mHeight == b.mHeight && a.mRotation == b.mRotation &&
         mColor == pOther.mColor && mPixelSize == pOther.mPixelSize && mAlign == pOther.mAlign && mText == pOther.mText;
}

void DrawList::Begin(const Color& pClear) {
  mClear = pClear;
  mCalls.clear();  // keeps its capacity: a frame's list is built again every frame
}

void DrawList::AddTexture(TextureId pTexture, const ScreenQuad& pQuad, const Color& pTint) {
  // The new entry has default fields, so mIsText stays false and marks a picture.
  DrawCall& call = mCalls.emplace_back();
  call.mTexture = pTexture;
  call.mQuad = pQuad;
  call.mColor = pTint;
}

void DrawList::AddText(const std::string& pUtf8, float pPixelSize, const Color& pColor, const ScreenQuad& pQuad,
                       TextAlign pAlign) {
  DrawCall& call = mCalls.emplace_back();
  call.mIsText = true;
  call.mText = pUtf8;
  call.mPixelSize = pPixelSize;
  call.mQuad = pQuad;
  call.mColor = pColor;
  call.mAlign = pAlign;
}

}  // namespace platform
