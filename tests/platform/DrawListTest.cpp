#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/DrawList.h"

namespace platform {
namespace {

// A frame of a picture and a text, as a screen draws them. A window shows a new frame only
// when its list differs from the one shown, so two frames that differ in any one argument of
// any one call must differ.
struct Frame {
  Color mClear{0.1f, 0.2f, 0.3f, 1};
  TextureId mTexture = 7;
  ScreenQuad mPictureQuad{100, 200, 50, 60, 0};
  Color mTint{1, 1, 1, 1};
  std::string mText = "一心一意";
  float mPixelSize = 24;
  Color mInk{0, 0, 0, 1};
  ScreenQuad mTextQuad{300, 400, 200, 40, 0};
  TextAlign mAlign = TextAlign::kCenter;
  bool mSecondPicture = false;

  DrawList Record() const {
    DrawList list;
    list.Begin(mClear);
    list.AddTexture(mTexture, mPictureQuad, mTint);
    list.AddText(mText, mPixelSize, mInk, mTextQuad, mAlign);
    if (mSecondPicture) list.AddTexture(mTexture, mPictureQuad, mTint);
    return list;
  }
};

TEST(DrawListTest, FramesThatDifferInAnyOneArgumentDiffer) {
  struct Change {
    const char* mField;
    std::function<void(Frame&)> mApply;
  };
  const Change changes[] = {
      {"clear red", [](Frame& f) { f.mClear.r = 0.11f; }},
      {"clear alpha", [](Frame& f) { f.mClear.a = 0.5f; }},
      {"texture", [](Frame& f) { f.mTexture = 8; }},
      {"picture x", [](Frame& f) { f.mPictureQuad.mCenterX += 0.25f; }},
      {"picture y", [](Frame& f) { f.mPictureQuad.mCenterY += 0.25f; }},
      {"picture width", [](Frame& f) { f.mPictureQuad.mWidth += 0.25f; }},
      {"picture height", [](Frame& f) { f.mPictureQuad.mHeight += 0.25f; }},
      {"picture rotation", [](Frame& f) { f.mPictureQuad.mRotation = 0.5f; }},
      {"tint red", [](Frame& f) { f.mTint.r = 0.99f; }},
      {"tint green", [](Frame& f) { f.mTint.g = 0.99f; }},
      {"tint blue", [](Frame& f) { f.mTint.b = 0.99f; }},
      {"tint alpha", [](Frame& f) { f.mTint.a = 0.99f; }},
      {"text", [](Frame& f) { f.mText = "一心二意"; }},
      {"pixel size", [](Frame& f) { f.mPixelSize = 24.5f; }},
      {"ink alpha", [](Frame& f) { f.mInk.a = 0.5f; }},
      {"text x", [](Frame& f) { f.mTextQuad.mCenterX += 1; }},
      {"text width", [](Frame& f) { f.mTextQuad.mWidth += 1; }},
      {"text rotation", [](Frame& f) { f.mTextQuad.mRotation = 90; }},
      {"alignment", [](Frame& f) { f.mAlign = TextAlign::kLeft; }},
      {"one call more", [](Frame& f) { f.mSecondPicture = true; }},
  };
  const Frame base;
  EXPECT_EQ(base.Record(), base.Record());
  for (const Change& change : changes) {
    Frame changed = base;
    change.mApply(changed);
    EXPECT_FALSE(changed.Record() == base.Record()) << change.mField;
  }
  // A picture and a text with the same quad and colour are different calls.
  DrawList picture, text;
  picture.AddTexture(0, {1, 2, 3, 4, 0}, {1, 1, 1, 1});
  text.AddText("", 0, {1, 1, 1, 1}, {1, 2, 3, 4, 0}, TextAlign::kLeft);
  EXPECT_FALSE(picture == text);
}

}  // namespace
}  // namespace platform
