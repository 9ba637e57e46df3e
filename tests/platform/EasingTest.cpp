/*
 * Checks the easing curves through Evaluate, which maps a time to a progress value. Known points
 * pin down the shapes, exact checks cover the ends and times outside 0 to 1, and a sweep looks at
 * how the values move in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Easing.h"

namespace platform {
namespace {

// The two sweeping tests below see only the curves listed here, so a new one has to be added by
// hand.
constexpr Ease kAllEases[] = {Ease::kDefault, Ease::kLinear,  Ease::kInOutSine, Ease::kOutQuad,
                              Ease::kInQuad,  Ease::kOutBack, Ease::kInOutQuad};

struct CurvePoint {
  Ease mEase;
  float mT;
  float mExpected;
};

// For example, kOutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. kDefault is expected to match
// kOutQuad at the midpoint.
TEST(EasingTest, CurvesPassThroughTheirKnownPoints) {
  const CurvePoint points[] = {
      {Ease::kLinear, 0.25f, 0.25f},         {Ease::kLinear, 0.5f, 0.5f},
      {Ease::kInOutSine, 0.25f, 0.1464466f}, {Ease::kInOutSine, 0.5f, 0.5f},
      {Ease::kInOutSine, 0.75f, 0.8535534f}, {Ease::kOutQuad, 0.25f, 0.4375f},
      {Ease::kOutQuad, 0.5f, 0.75f},         {Ease::kDefault, 0.5f, 0.75f},
      {Ease::kInQuad, 0.25f, 0.0625f},       {Ease::kInQuad, 0.5f, 0.25f},
      {Ease::kOutBack, 0.25f, 0.8174097f},   {Ease::kOutBack, 0.5f, 1.0876975f},
      {Ease::kInOutQuad, 0.25f, 0.125f},     {Ease::kInOutQuad, 0.5f, 0.5f},
      {Ease::kInOutQuad, 0.75f, 0.875f},
  };
  for (const CurvePoint& p : points) {
    EXPECT_NEAR(Evaluate(p.mEase, p.mT), p.mExpected, 1e-6f)
        << "ease " << static_cast<int>(p.mEase) << " at " << p.mT;
  }
}

TEST(EasingTest, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
  for (Ease e : kAllEases) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(e, 3.0f), 1.0f);
  }
}

TEST(EasingTest, OnlyOutBackLeavesTheUnitRangeAndOthersNeverGoBack) {
  for (Ease e : kAllEases) {
    SCOPED_TRACE(static_cast<int>(e));
    float previous = 0.0f;
    float highest = 0.0f;
    for (int i = 1; i <= 100; ++i) {
      float v = Evaluate(e, i / 100.0f);
      highest = std::fmax(highest, v);
      if (e != Ease::kOutBack) {
        EXPECT_GE(v, previous);
        EXPECT_LE(v, 1.0f);
      }
      previous = v;
    }
    // kOutBack overshoots its target before settling at 1, so its peak must show up among the
    // hundred samples.
    if (e == Ease::kOutBack) {
      EXPECT_GT(highest, 1.09f);
    }
  }
}

}  // namespace
}  // namespace platform
