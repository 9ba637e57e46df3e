/*
 * Pins down the conventions of the ZebVector helpers with worked numbers: angles in degrees from 0
 * up to 360, moves by distance along a line, and turns of vectors and objects. Most checks are
 * rows in a table run by a loop, with text that identifies the row in the failure message. Only
 * the look-at steps at the end share state, since the second call starts from the rotation the
 * first left on A, so their order matters.
 */
#include "toolkit/ZebVector.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Object.h"
#include "platform/Quaternion.h"

using platform::Object;
using platform::Quaternion;
using platform::Vector3;

namespace {

// The tolerance is absolute and applies to each component, loose enough for rounded literals such
// as 0.70711.
void ExpectNear(const Vector3& pActual, const Vector3& pExpected, const std::string& pWhat, float pTolerance = 1e-4f) {
  EXPECT_NEAR(pActual.x, pExpected.x, pTolerance) << pWhat;
  EXPECT_NEAR(pActual.y, pExpected.y, pTolerance) << pWhat;
  EXPECT_NEAR(pActual.z, pExpected.z, pTolerance) << pWhat;
}

TEST(ZebVectorTest, TheDirectionBetweenTwoPointsRunsCounterClockwiseFromPlusX) {
  struct Case {
    Vector3 mFrom, mTo;
    float mDegrees;
  };
  // The comparison does not wrap, so 360 in place of 0 would fail. Coinciding points count as 0
  // degrees.
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0}, 0},     {{0, 0, 0}, {0, 1, 0}, 90},     {{0, 0, 0}, {-1, 0, 0}, 180},
      {{0, 0, 0}, {0, -1, 0}, 270},  {{0, 0, 0}, {1, 1, 0}, 45},     {{0, 0, 0}, {1, -1, 0}, 315},
      {{0, 0, 0}, {-1, -1, 0}, 225}, {{3, 4, 0}, {3, 4, 0}, 0},      {{5, 5, 0}, {5, 9, -30}, 90},  // z ignored
      {{10, 10, 0}, {9, 10, 0}, 180}, {{0, 0, 0}, {1e-20f, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ZebVector::GetAngleTwoPoint(c.mFrom, c.mTo), c.mDegrees, 1e-3f)
        << c.mTo.x - c.mFrom.x << "," << c.mTo.y - c.mFrom.y;
  }
}

TEST(ZebVectorTest, SignedAnglesCountAboutTheGivenAxis) {
  struct Case {
    Vector3 mA, mB, mN;
    float mDegrees;
  };
  // Flipping the axis turns 90 into 360 - 90 = 270. In the last row the headings are 45 and 135,
  // and neither vector has unit length.
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 90},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 270},
      {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}, 270},
      {{1, 0, 0}, {2, 0, 0}, {0, 0, 1}, 0},
      {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, 180},
      {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0},   // a zero vector has no angle
      {{1, 1, 0}, {-1, 1, 0}, {0, 0, 1}, 90},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ZebVector::GetAngleFromVectorAToVectorB(c.mA, c.mB, c.mN), c.mDegrees, 1e-3f)
        << c.mB.x << "," << c.mB.y << " about " << c.mN.z;
  }
  EXPECT_NEAR(ZebVector::Angle({1, 0, 0}, {1, 1, 0}), 45.0f, 1e-3f);
}

TEST(ZebVectorTest, MovesGoAlongTheLineAndZeroLengthMovesStayPut) {
  struct Case {
    const char* mName;
    Vector3 mResult, mExpected;
  };
  // "past B" has an offset of (3, 4), length 5, so a distance of 10 covers it twice: (1 + 6, 1 +
  // 8). In "A nearly on B" the gap of 0.00005 counts as zero length; a normalised direction would
  // carry y to 8.
  const Case cases[] = {
      {"a part of the way", ZebVector::GetPointWhenAMoveToBByDistance({0, 0, 0}, {10, 0, 0}, 4), {4, 0, 0}},
      {"past B", ZebVector::GetPointWhenAMoveToBByDistance({1, 1, 0}, {4, 5, 0}, 10), {7, 9, 0}},
      {"backwards", ZebVector::GetPointWhenAMoveToBByDistance({0, 0, 0}, {0, 2, 0}, -3), {0, -3, 0}},
      {"A on B", ZebVector::GetPointWhenAMoveToBByDistance({2, 3, 4}, {2, 3, 4}, 5), {2, 3, 4}},
      {"A nearly on B", ZebVector::GetPointWhenAMoveToBByDistance({2, 3, 4}, {2, 3.00005f, 4}, 5), {2, 3, 4}},
      {"along a direction", ZebVector::GetPointWhenAMoveCrossVec({1, 2, 0}, {0, 10, 0}, 3), {1, 5, 0}},
      {"along no direction", ZebVector::GetPointWhenAMoveCrossVec({1, 2, 0}, {0, 0, 0}, 3), {1, 2, 0}},
      {"a speed", ZebVector::GetSpeed({0, 0, 0}, {3, 4, 0}, 10), {6, 8, 0}},
      {"a vector", ZebVector::GetNewVector({1, 1, 1}, {1, 1, 3}, 0.5f), {0, 0, 0.5f}},
  };
  for (const Case& c : cases) ExpectNear(c.mResult, c.mExpected, c.mName);
}

TEST(ZebVectorTest, RotationsTurnTheRightWay) {
  ExpectNear(ZebVector::GetNewVectorWhenVecAToVecB_ByAngle({1, 0, 0}, {0, 1, 0}, 90), {0, 1, 0}, "a quarter");
  ExpectNear(ZebVector::GetNewVectorWhenVecAToVecB_ByAngle({1, 0, 0}, {0, 1, 0}, 45), {0.70711f, 0.70711f, 0}, "half");
  // The length of the first vector, 2, survives the turn.
  ExpectNear(ZebVector::GetNewVectorWhenVecAToVecB_ByAngle({2, 0, 0}, {0, 0, 1}, 90), {0, 0, 2}, "towards z");
  ExpectNear(ZebVector::GetRotateAxis({1, 0, 0}, {0, 1, 0}), {0, 0, 1}, "axis");
  ExpectNear(ZebVector::GetRotateAxis({0, 1, 0}, {1, 0, 0}), {0, 0, -1}, "axis the other way");
  // 30 plus a half turn is 210, which ZDegrees gives in signed form as -150.
  Quaternion opposite = ZebVector::GetOppositeRotation(Quaternion::FromZDegrees(30), {0, 0, 1});
  EXPECT_NEAR(opposite.ZDegrees(), -150.0f, 1e-3f);

  Object root("Root");
  Object* a = root.CreateChild("A");
  Object* b = root.CreateChild("B");
  a->SetLocalPosition({1, 1, 0});
  b->SetLocalPosition({1, 11, 0});
  ZebVector::ALookAtBByVector(a, b, {1, 0, 0});
  ExpectNear(a->GetWorldRotation().Rotate({1, 0, 0}), {0, 1, 0}, "A's x axis points at B");
  b->SetLocalPosition({-9, 1, 0});
  // The world direction +y, where A's x axis points now, turns onto the line to B.
  ZebVector::ALookAtBByVector(a, b, {0, 1, 0});
  // The second call turns by a quarter from +y to -x. Had it replaced the first rotation instead
  // of adding to it, A's x axis would still point along +y.
  ExpectNear(a->GetWorldRotation().Rotate({1, 0, 0}), {-1, 0, 0}, "turned on from where it was");
}

}  // namespace
