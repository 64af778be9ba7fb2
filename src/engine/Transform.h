#pragma once
// Placement of a scene object: local position (z is draw depth), rotation about
// z in degrees and scale, relative to the parent; and the world matrix built
// from the chain of parents.

#include "engine/Math.h"

namespace orchard::engine {

/// Placement relative to the parent (or to the world for a root object).
struct LocalTransform {
    Vec3 position;
    /// Rotation about the z axis in degrees, counter-clockwise.
    float rotation = 0.0f;
    Vec3 scale{1.0f, 1.0f, 1.0f};
};

/// An affine map of the plane plus a separate depth map:
/// x' = a·x + c·y + tx, y' = b·x + d·y + ty, z' = zScale·z + tz.
/// Rotation only turns about z, so depth never mixes with x and y.
struct WorldMatrix {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;
    float zScale = 1.0f, tz = 0.0f;

    /// The matrix of one local placement.
    static WorldMatrix fromLocal(const LocalTransform& local);
    /// This map applied after `inner` (parent * child).
    WorldMatrix operator*(const WorldMatrix& inner) const;
    /// The inverse map. A degenerate (zero-scale) matrix gives the identity's
    /// parts for the axes it cannot invert, so callers never divide by zero.
    WorldMatrix inverse() const;
    /// Maps a point.
    Vec3 apply(Vec3 point) const;
    /// Maps a point of the plane (depth ignored).
    Vec2 apply(Vec2 point) const;
};

}  // namespace orchard::engine
