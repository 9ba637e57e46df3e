#pragma once
#include "platform/Object.h"
#include "platform/Quaternion.h"
#include "platform/Vector3.h"

// Vector and rotation helpers; every angle is in degrees.
class ZebVector {
 public:
  using Vector3 = platform::Vector3;
  using Quaternion = platform::Quaternion;

  // The unsigned angle between two vectors, 0 to 180; 0 when either is zero.
  static float Angle(const Vector3& u, const Vector3& v);
  // Direction from pFrom to pTo, counter-clockwise from +x, 0 to 360 (z ignored).
  static float GetAngleTwoPoint(const Vector3& pFrom, const Vector3& pTo);
  // The direction from A to B with length pVar; zero when A and B (nearly) coincide.
  static Vector3 GetNewVector(const Vector3& pA, const Vector3& pB, float pVar);
  static Vector3 GetPointWhenAMoveToBByDistance(const Vector3& pA, const Vector3& pB, float pDistance);
  static Vector3 GetPointWhenAMoveCrossVec(const Vector3& pA, const Vector3& pVec, float pDistance);
  static Vector3 GetSpeed(const Vector3& pBeginVec, const Vector3& pEndVec, float pSpeedVar);
  static Quaternion GetOppositeRotation(const Quaternion& pRotation, const Vector3& axis);
  static Vector3 GetNewVectorWhenVecAToVecB_ByAngle(const Vector3& pA, const Vector3& pB, float pAngle);
  static float GetAngleFromVectorAToVectorB(const Vector3& pA, const Vector3& pB, const Vector3& n);
  static Vector3 GetRotateAxis(const Vector3& pA, const Vector3& pB);
  static void ALookAtBByVector(platform::Object* pA, platform::Object* pB, const Vector3& n);
};
