/*
 * Computes angles, scaled directions and rotations from vectors, with angles in degrees. Angle
 * gives the unsigned angle from 0 to 180 that the signed versions and the rotation helpers build
 * on. GetNewVector does the same job for the movement helpers.
 */
#include "toolkit/ZebVector.h"

#include <algorithm>
#include <cmath>

using platform::Quaternion;
using platform::Vector3;

float ZebVector::Angle(const Vector3& u, const Vector3& v) {
  float d = std::sqrt(u.SqrMagnitude() * v.SqrMagnitude());
  // A zero-length vector has no direction; 0 is returned instead of dividing by zero.
  if (d < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos would give NaN.
  float c = std::clamp(Vector3::Dot(u, v) / d, -1.0f, 1.0f);
  // acos in double precision, rounded to single before the conversion to degrees.
  float radians = static_cast<float>(std::acos(static_cast<double>(c)));
  return radians * 57.29578f;
}

float ZebVector::GetAngleTwoPoint(const Vector3& pFrom, const Vector3& pTo) {
  float dx = pTo.x - pFrom.x;
  float dy = pTo.y - pFrom.y;
  float a = Angle({1, 0, 0}, {dx, dy, 0});
  // Angle cannot tell up from down, so points below are mirrored: straight down is 90, returned as
  // 270.
  return pTo.y < pFrom.y ? 360.0f - a : a;
}

Vector3 ZebVector::GetNewVector(const Vector3& pA, const Vector3& pB, float pVar) {
  Vector3 d = pB - pA;
  float length = d.Magnitude();
  if (static_cast<double>(length) < 0.0001) return {0, 0, 0};
  // From (0, 0) to (3, 4) with pVar 10 the length is 5, so the result is (6, 8). A negative pVar
  // points away from pB.
  return d * (pVar / length);
}

Vector3 ZebVector::GetPointWhenAMoveToBByDistance(const Vector3& pA, const Vector3& pB, float pDistance) {
  // The distance is not capped at pB, so a larger one overshoots; coinciding points leave pA where
  // it is.
  return pA + GetNewVector(pA, pB, pDistance);
}

Vector3 ZebVector::GetPointWhenAMoveCrossVec(const Vector3& pA, const Vector3& pVec, float pDistance) {
  // Just the direction of pVec counts, not its length.
  return pA + GetNewVector({0, 0, 0}, pVec, pDistance);
}

Vector3 ZebVector::GetSpeed(const Vector3& pBeginVec, const Vector3& pEndVec, float pSpeedVar) {
  return GetNewVector(pBeginVec, pEndVec, pSpeedVar);
}

Quaternion ZebVector::GetOppositeRotation(const Quaternion& pRotation, const Vector3& axis) {
  return Quaternion::AngleAxis(180.0f, axis) * pRotation;
}

Vector3 ZebVector::GetNewVectorWhenVecAToVecB_ByAngle(const Vector3& pA, const Vector3& pB, float pAngle) {
  return Quaternion::AngleAxis(pAngle, Vector3::Cross(pA, pB)).Rotate(pA);
}

float ZebVector::GetAngleFromVectorAToVectorB(const Vector3& pA, const Vector3& pB, const Vector3& n) {
  float a = Angle(pA, pB);
  // n settles the side: from (1, 0, 0) to (0, -1, 0) with n (0, 0, 1) the cross product points
  // against n, giving 270.
  return Vector3::Dot(Vector3::Cross(pA, pB), n) < 0.0f ? 360.0f - a : a;
}

Vector3 ZebVector::GetRotateAxis(const Vector3& pA, const Vector3& pB) {
  Vector3 axis = Vector3::Cross(pA, pB);
  float a = Angle(pA, pB);
  // Tries the axis out: if turning pA about it misses pB by a degree or more, the opposite axis is
  // returned. The axis is not normalised.
  Vector3 v = Quaternion::AngleAxis(a, axis).Rotate(pA);
  if (std::sqrt(pB.SqrMagnitude() * v.SqrMagnitude()) < 1e-15f) return axis;
  return Angle(pB, v) >= 1.0f ? -axis : axis;
}

void ZebVector::ALookAtBByVector(platform::Object* pA, platform::Object* pB, const Vector3& n) {
  Vector3 d = pB->GetWorldPosition() - pA->GetWorldPosition();
  float a = Angle(n, d);
  Vector3 axis = Vector3::Cross(n, d);
  // n is the world direction pA faces now; the turn that brings n onto the line to pB is put in
  // front of its present rotation.
  pA->SetWorldRotation(Quaternion::AngleAxis(a, axis) * pA->GetWorldRotation());
}
