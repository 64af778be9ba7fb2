#pragma once
// Small value types shared by every part of our engine: 2D and 3D vectors and
// colours. World units are the scene's units (a board piece is about 0.66 wide).

#include <cmath>

namespace orchard::engine {

/// A 2D point or direction in world units (or pixels where a function says so).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
    /// Length of the vector.
    float length() const { return std::sqrt(x * x + y * y); }
};

/// A 3D point; in our 2D engine z is the draw depth (larger z is farther away).
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr bool operator==(Vec3 a, Vec3 b) = default;
    /// The x and y parts.
    constexpr Vec2 xy() const { return {x, y}; }
};

/// A colour with straight (not premultiplied) alpha; every part from 0 to 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend constexpr bool operator==(const Color&, const Color&) = default;
    /// The same colour with its opacity replaced by `alpha`.
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

/// Degrees to radians, for the physics engine, which works in radians.
constexpr float degreesToRadians(float degrees) { return degrees * 0.017453292519943295f; }
/// Radians to degrees.
constexpr float radiansToDegrees(float radians) { return radians * 57.29577951308232f; }

}  // namespace orchard::engine
