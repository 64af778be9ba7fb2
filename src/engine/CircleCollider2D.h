#pragma once

#include "engine/Collider2D.h"

namespace orchard::engine {

/// A circle collider; the radius is scaled by the larger of the object's world x and y scale.
class CircleCollider2D : public Collider2D {
public:
    /// Radius in the object's local units.
    float radius = 0.5f;

    static void describe(FieldList<CircleCollider2D>& fields) {
        describeCommon(fields);
        fields.field("radius", &CircleCollider2D::radius);
    }
};

}  // namespace orchard::engine
