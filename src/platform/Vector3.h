/*
 * Small value types for float vectors: arithmetic works component by component and gives a new
 * value, except for += and -=, which change the left side.
 */
#pragma once
#include <cmath>

namespace platform {

// Three floats; positions and scales in canvas units, origin at the canvas centre, y up.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float pX, float pY, float pZ = 0.0f) : x(pX), y(pY), z(pZ) {}

  constexpr Vector3 operator+(const Vector3& p) const { return {x + p.x, y + p.y, z + p.z}; }
  constexpr Vector3 operator-(const Vector3& p) const { return {x - p.x, y - p.y, z - p.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float p) const { return {x * p, y * p, z * p}; }
  // p must not be zero, or the components become infinite or NaN.
  constexpr Vector3 operator/(float p) const { return {x / p, y / p, z / p}; }
  Vector3& operator+=(const Vector3& p) { x += p.x; y += p.y; z += p.z; return *this; }
  Vector3& operator-=(const Vector3& p) { x -= p.x; y -= p.y; z -= p.z; return *this; }
  // Compares exactly, with no tolerance, so results of rounded arithmetic may differ where they
  // look equal.
  constexpr bool operator==(const Vector3&) const = default;

  // Skips the square root, which is enough for comparing two lengths.
  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order matters: x cross y gives +z, and swapping the arguments flips the sign.
  static Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
  // t is not clamped: between 0 and 10, 0.5 gives 5 and 1.5 gives 15.
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
};

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;
  constexpr bool operator==(const Vector2&) const = default;
};

}  // namespace platform
