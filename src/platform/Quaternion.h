#pragma once
#include "platform/Vector3.h"

namespace platform {

// A unit rotation. Objects on the canvas turn about z, but the vector helpers work in 3D.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static Quaternion Identity() { return {}; }
  // Right-handed rotation by pDegrees about pAxis; a zero axis gives the identity.
  static Quaternion AngleAxis(float pDegrees, const Vector3& pAxis);
  static Quaternion FromZDegrees(float pDegrees) { return AngleAxis(pDegrees, {0, 0, 1}); }
  // q * r applies r first, then q.
  Quaternion operator*(const Quaternion& r) const;
  Vector3 Rotate(const Vector3& v) const;
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  // The angle about z of this rotation, in degrees from -180 to 180.
  float ZDegrees() const;
  bool operator==(const Quaternion&) const = default;
};

}  // namespace platform
