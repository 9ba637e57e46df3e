/*
 * Rotations are stored as the unit axis times the sine of half the angle, plus the cosine of that
 * half in w; Rotate relies on unit length and does not normalise.
 */
#include "platform/Quaternion.h"

#include <cmath>

namespace platform {

Quaternion Quaternion::AngleAxis(float pDegrees, const Vector3& pAxis) {
  float length = pAxis.Magnitude();
  if (length < 1e-12f) return Identity();
  float half = pDegrees * 0.5f * 3.14159265358979f / 180.0f;
  // Dividing by length here lets pAxis have any length.
  float s = std::sin(half) / length;
  return {pAxis.x * s, pAxis.y * s, pAxis.z * s, std::cos(half)};
}

Quaternion Quaternion::operator*(const Quaternion& r) const {
  return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y - x * r.z + y * r.w + z * r.x,
          w * r.z + x * r.y - y * r.x + z * r.w, w * r.w - x * r.x - y * r.y - z * r.z};
}

Vector3 Quaternion::Rotate(const Vector3& v) const {
  Vector3 u{x, y, z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

// Measures where the x axis lands, so 270 degrees about z reads back as -90.
float Quaternion::ZDegrees() const {
  Vector3 xAxis = Rotate({1, 0, 0});
  return std::atan2(xAxis.y, xAxis.x) * 180.0f / 3.14159265358979f;
}

}  // namespace platform
