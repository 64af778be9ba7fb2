#pragma once

#include "engine/Collider2D.h"

namespace orchard::engine {

/// An axis-aligned (in the object's frame) box collider, scaled by the object's world scale.
class BoxCollider2D : public Collider2D {
public:
    /// Full width and height in the object's local units.
    Vec2 size{1.0f, 1.0f};

    static void describe(FieldList<BoxCollider2D>& fields) {
        describeCommon(fields);
        fields.field("size", &BoxCollider2D::size);
    }
};

}  // namespace orchard::engine
