/*
 * Turns local placements into affine maps and combines them. A child's world matrix is the
 * parent's matrix times the child's local one, so a point passes through the inner map first,
 * while depth travels beside the plane as its own scale and offset.
 */
#include "engine/Transform.h"

#include <cmath>

namespace orchard::engine {

WorldMatrix WorldMatrix::fromLocal(const LocalTransform& local) {
    // Most objects are not turned; world matrices are rebuilt many times a
    // frame, and the trigonometry is most of their cost.
    const float radians = degreesToRadians(local.rotation);
    const float cosine = local.rotation == 0.0f ? 1.0f : std::cos(radians);
    const float sine = local.rotation == 0.0f ? 0.0f : std::sin(radians);
    WorldMatrix m;
    // Scale acts before rotation: each column is a turned axis times that axis's own scale. At 90
    // degrees with scale (2, 3), the point (1, 0) lands on (0, 2), up to rounding.
    m.a = cosine * local.scale.x;
    m.b = sine * local.scale.x;
    m.c = -sine * local.scale.y;
    m.d = cosine * local.scale.y;
    m.tx = local.position.x;
    m.ty = local.position.y;
    m.zScale = local.scale.z;
    m.tz = local.position.z;
    return m;
}

WorldMatrix WorldMatrix::operator*(const WorldMatrix& inner) const {
    WorldMatrix m;
    m.a = a * inner.a + c * inner.b;
    m.b = b * inner.a + d * inner.b;
    m.c = a * inner.c + c * inner.d;
    m.d = b * inner.c + d * inner.d;
    m.tx = a * inner.tx + c * inner.ty + tx;
    m.ty = b * inner.tx + d * inner.ty + ty;
    m.zScale = zScale * inner.zScale;
    m.tz = zScale * inner.tz + tz;
    return m;
}

WorldMatrix WorldMatrix::inverse() const {
    WorldMatrix m;
    const float determinant = a * d - b * c;
    if (determinant != 0.0f) {
        m.a = d / determinant;
        m.b = -b / determinant;
        m.c = -c / determinant;
        m.d = a / determinant;
    }
    // The offset goes through the inverted linear part: for x' = 2x + 6, m.a is 0.5 and m.tx is
    // -3. With a zero determinant, a to d stay the identity and the offset is merely negated.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    if (zScale != 0.0f) m.zScale = 1.0f / zScale;
    m.tz = -m.zScale * tz;
    return m;
}

Vec3 WorldMatrix::apply(Vec3 point) const {
    return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty, zScale * point.z + tz};
}

Vec2 WorldMatrix::apply(Vec2 point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }

}  // namespace orchard::engine
