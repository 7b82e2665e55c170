/*
 * Provides float value types for points, colours, boxes and 2D transforms, with the scalar helpers
 * around them. Affine2D carries local points into the parent's space; BoundsOf sends a rectangle's
 * corners that way and lets Rect::Around box them. Rotations are given in degrees and become
 * radians inside TRS.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Compares exactly, so results that are equal on paper but rounded differently count as
  // different.
  constexpr bool operator==(const Vector2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float Dot(Vector2 o) const { return x * o.x + y * o.y; }
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}  // NOLINT: implicit like a point on the plane z = 0
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr bool operator==(const Vector3&) const = default;
  constexpr Vector2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
};

struct Rect {
  float x = 0.0f;  // left
  float y = 0.0f;  // top in canvas and screen space (y grows downward)
  float width = 0.0f;
  float height = 0.0f;
  constexpr bool Contains(Vector2 p) const {
    // The left and top edges belong to the rectangle, the right and bottom ones do not, so two
    // that touch never both hold a point on their shared edge. With x = 0 and width = 10, p.x = 10
    // is outside.
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool operator==(const Rect&) const = default;
  // The axis-aligned box around four corners (of a quad placed on screen).
  static constexpr Rect Around(const std::array<Vector2, 4>& corners) {
    // Starts from a real corner, not from 0, so the box is not stretched to the origin.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector2& p : corners) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
  }
};

// lo must not be greater than hi, as std::clamp requires.
inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// t is not clamped: Lerp(2, 4, 1.5) gives 5.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

// Wraps an angle in degrees to (-180, 180].
inline float NormalizeAngle(float degrees) {
  // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 190 becomes
  // -170, and -540 becomes -180 and then 180.
  float a = std::fmod(degrees, 360.0f);
  if (a <= -180.0f) a += 360.0f;
  if (a > 180.0f) a -= 360.0f;
  return a;
}

// 2D affine transform: [a c tx; b d ty]. Maps local points into the parent's space.
struct Affine2D {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;
  constexpr bool operator==(const Affine2D&) const = default;

  // Scales first, then rotates, then moves. With 90 degrees and s = (2, 1), the point (1, 0) lands
  // on (0, 2) before t is added.
  static Affine2D TRS(Vector2 t, float rotationDegrees, Vector2 s) {
    float rad = rotationDegrees * kDeg2Rad;
    float cs = std::cos(rad);
    float sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  // The right-hand transform applies first, so a parent's transform stands on the left of its
  // child's.
  Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2D Inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; the identity is returned in its place.
    if (det == 0.0f) return {};
    float inv = 1.0f / det;
    Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0.0f, 0.0f};
    // Undoes the translation in the inverted axes. With scale 2 and tx = 6, r.a is 0.5 and r.tx is
    // -3, so 8 maps back to 1.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
  // The axis-aligned box around the rectangle (0, 0)-(w, h) mapped through this transform.
  Rect BoundsOf(float w, float h) const {
    // All four corners are needed, since rotation can make any of them the extreme one.
    return Rect::Around({Apply({0.0f, 0.0f}), Apply({w, 0.0f}), Apply({w, h}), Apply({0.0f, h})});
  }
  Vector2 Scale() const {
    float sx = std::sqrt(a * a + b * b);
    float det = a * d - b * c;
    // Taking sy from the determinant puts any mirroring into its sign, while sx is never negative:
    // an unrotated scale of (-2, 3) comes back as (2, -3).
    float sy = sx == 0.0f ? 0.0f : det / sx;
    return {sx, sy};
  }
};

}  // namespace engine
