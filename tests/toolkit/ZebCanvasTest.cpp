/*
 * Checks the canvas conversions, the background fill, the walk up an object's parents and a
 * straight-line helper against numbers worked out by hand. Each test keeps its rows of inputs and
 * expected results in a local table and names the failing row in the message. Screen size and
 * canvas size are static state that outlives a test, so the tests that change the shape go through
 * UseScreen and end on the 1080 x 1920 phone. Refused input is checked both by the value returned
 * and by the error logged.
 */
#include "toolkit/ZebCanvas.h"

#include <gtest/gtest.h>

#include "frame/GameDefine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Quaternion.h"
#include "platform/Screen.h"
#include "toolkit/ZebMaths.h"
#include "support/ErrorLogGuard.h"

using platform::Object;
using platform::Vector3;

namespace {

void UseScreen(int pWidth, int pHeight) {
  // The size goes in before Init, so that the canvas is worked out for the new shape.
  platform::Screen::SetSize(pWidth, pHeight);
  ZebCanvas::Init();
}

void ExpectNear(const Vector3& pActual, const Vector3& pExpected, const std::string& pWhat, float pTolerance = 1e-3f) {
  EXPECT_NEAR(pActual.x, pExpected.x, pTolerance) << pWhat;
  EXPECT_NEAR(pActual.y, pExpected.y, pTolerance) << pWhat;
  EXPECT_NEAR(pActual.z, pExpected.z, pTolerance) << pWhat;
}

TEST(ZebCanvasTest, APhoneScreenMapsOntoACanvasSixHundredUnitsHigh) {
  UseScreen(1080, 1920);
  EXPECT_EQ(ZebCanvas::kCanvasSizeY, 600.0f);
  // 600 * 1080 / 1920 = 337.5, and one canvas unit is 1920 / 600 = 3.2 pixels. The canvas origin
  // is the screen's centre, so (-100, 50) lands on pixel (68.75 * 3.2, 350 * 3.2) = (220, 1120).
  EXPECT_EQ(ZebCanvas::kCanvasSizeX, 337.5f);
  EXPECT_NEAR(ZebCanvas::GetScaleRatio(), 1.2408f, 1e-4f);
  struct Case {
    Vector3 mUI;
    Vector3 mScreen;
  };
  const Case cases[] = {
      {{0, 0, 0}, {540, 960, 0}},
      {{-168.75f, -300, 0}, {0, 0, 0}},
      {{168.75f, 300, 0}, {1080, 1920, 0}},
      {{-100, 50, 7}, {(-100 + 168.75f) * 3.2f, 350 * 3.2f, 0}},  // z is dropped
  };
  for (const Case& c : cases) {
    ExpectNear(ZebCanvas::GetScreenPointByUIPoint(c.mUI), c.mScreen, "to screen");
    // The screen points carry z 0, so the row that began with z 7 comes back with 0 as well.
    ExpectNear(ZebCanvas::GetUIPointByScreenPoint(c.mScreen), {c.mUI.x, c.mUI.y, 0}, "to canvas");
    // World space is the canvas seen by the main camera.
    ExpectNear(ZebCanvas::GetWorldPointByUIPoint(c.mUI), {c.mUI.x, c.mUI.y, 0}, "to world");
    ExpectNear(ZebCanvas::GetUIPointByWorldPoint({c.mUI.x, c.mUI.y, 0}), {c.mUI.x, c.mUI.y, 0}, "from world");
  }

  // Other shapes keep the height and follow the width.
  struct Shape {
    int mWidth, mHeight;
    float mCanvasWidth;
  };
  for (const Shape& s : {Shape{1536, 2048, 450}, Shape{1080, 2160, 300}, Shape{1125, 2436, 277.0936f},
                         Shape{1920, 1080, 1066.6666f}}) {
    UseScreen(s.mWidth, s.mHeight);
    EXPECT_NEAR(ZebCanvas::kCanvasSizeX, s.mCanvasWidth, 1e-3f) << s.mWidth << "x" << s.mHeight;
    ExpectNear(ZebCanvas::GetUIPointByScreenPoint({0, 0, 0}), {-s.mCanvasWidth / 2, -300, 0}, "corner");
  }
  UseScreen(1080, 1920);
}

// Each axis is stretched by itself: a 375 x 600 canvas needs 375 / 300 = 1.25 across and 600 / 400
// = 1.5 up. The rows at 1.6 and 1.78 lie on either side of the limit.
TEST(ZebCanvasTest, BackgroundsAreStretchedOnlyOnScreensSquatterThanOneSeventyFive) {
  struct Case {
    int mWidth, mHeight;
    Vector3 mScale;
  };
  // A 300 x 400 background.
  const Case cases[] = {
      {1080, 1920, {0.7f, 0.7f, 0.7f}},   // 1.78: left alone
      {1125, 2436, {0.7f, 0.7f, 0.7f}},   // 2.17
      {1536, 2048, {1.5f, 1.5f, 1.0f}},   // 1.33: 450 x 600 canvas
      {1600, 2560, {1.25f, 1.5f, 1.0f}},  // 1.6: 375 x 600 canvas
  };
  for (const Case& c : cases) {
    UseScreen(c.mWidth, c.mHeight);
    Object bk("Bk");
    bk.SetSize({300, 400});
    // No stretched result equals 0.7, so an untouched scale can't be mistaken for a filled one.
    // The stretched rows also show that the old scale is replaced, not multiplied.
    bk.SetLocalScale({0.7f, 0.7f, 0.7f});
    ZebCanvas::BkFillScaleToScreen(&bk);
    ExpectNear(bk.GetLocalScale(), c.mScale, std::to_string(c.mWidth) + "x" + std::to_string(c.mHeight), 1e-5f);
  }
  UseScreen(1080, 1920);
}

TEST(ZebCanvasTest, AChildsPointIsCarriedUpItsParentsWithoutRotation) {
  ErrorLogGuard::Expect("ERROR: Transform 为空");
  Object root("Root");
  root.SetLocalPosition({100, 50, 7});
  root.SetLocalScale({2, 2, 1});
  Object* middle = root.CreateChild("Middle");
  middle->SetLocalPosition({10, -20, 3});
  middle->SetLocalScale({0.5f, 3, 1});
  middle->SetLocalRotation(platform::Quaternion::FromZDegrees(90));  // not taken into account
  Object* child = middle->CreateChild("Child");
  child->SetLocalPosition({4, 6, 9});
  child->SetLocalScale({1, 2, 1});

  struct Case {
    int mParents;
    Vector3 mPoint;
    platform::Vector2 mScale;
  };
  // Each step up multiplies by the parent's scale and adds its position. Through Middle: 4 * 0.5 +
  // 10 = 12 and 6 * 3 - 20 = -2; through Root: 12 * 2 + 100 = 124 and -2 * 2 + 50 = 46. The
  // child's z stays 9 throughout, and a count of 0 or less gives its own values.
  const Case cases[] = {
      {-1, {4, 6, 9}, {1, 2}},  {0, {4, 6, 9}, {1, 2}},     {1, {12, -2, 9}, {0.5f, 6}},
      {2, {124, 46, 9}, {1, 12}}, {3, {124, 46, 9}, {1, 12}}, {40, {124, 46, 9}, {1, 12}},  // stops at the root
  };
  for (const Case& c : cases) {
    ExpectNear(ZebCanvas::GetParentUIPointByChildUIPoint(child, c.mParents), c.mPoint, std::to_string(c.mParents),
               1e-5f);
    platform::Vector2 scale = ZebCanvas::GetRealScale(child, c.mParents);
    EXPECT_FLOAT_EQ(scale.x, c.mScale.x) << c.mParents;
    EXPECT_FLOAT_EQ(scale.y, c.mScale.y) << c.mParents;
  }

  platform::Log::Capture log;
  ExpectNear(ZebCanvas::GetParentUIPointByChildUIPoint(nullptr, 1), {0, 0, 0}, "no object");
  EXPECT_TRUE(log.Contains("ERROR: Transform 为空", platform::LogLevel::kError));
}

TEST(ZebMathsTest, GetYByXBiasFollowsTheLineAndRefusesAVerticalOne) {
  ErrorLogGuard::Expect("x1,x2相等了");
  struct Case {
    float x, x1, y1, x2, y2;
    float mExpected;
    bool mLogged;
  };
  // The last row's x values differ by only 0.00005 and still count as equal: the result is 0 with
  // an error, where the slope would give about 1.6 million.
  const Case cases[] = {
      {5, 0, 0, 10, 20, 10, false},
      {20, 0, 0, 10, 20, 40, false},   // beyond the points, unclamped
      {-5, 0, 0, 10, 20, -10, false},
      {2, 0, 10, 4, 2, 6, false},      // falling
      {3, 10, 20, 0, 0, 6, false},     // points in either order
      {5, 1, 0, 1, 20, 0, true},
      {5, 1, 0, 1.00005f, 20, 0, true},
  };
  for (const Case& c : cases) {
    // A new capture for each row keeps one row's error from counting for the next.
    platform::Log::Capture log;
    EXPECT_NEAR(ZebMaths::GetYByX_Bias(c.x, c.x1, c.y1, c.x2, c.y2), c.mExpected, 1e-4f) << c.x << " " << c.x1;
    EXPECT_EQ(log.Contains("x1,x2相等了", platform::LogLevel::kError), c.mLogged) << c.x << " " << c.x1;
  }
}

}  // namespace
