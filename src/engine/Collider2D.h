#pragma once
// Base of the 2D collider shapes. A collider on an object without a
// Rigidbody2D makes it a static body.

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/Math.h"

namespace orchard::engine {

class Collider2D : public Component {
public:
    /// Shape centre relative to the object, in the object's local units.
    Vec2 offset;
    float friction = 0.4f;
    /// Restitution, 0 (no bounce) to 1.
    float bounciness = 0.0f;
    /// Found by point queries and reported in contact events, but pushes no
    /// body: for buttons and other touch targets that bodies pass through.
    bool sensor = false;

    /// Applies changed settings to the body.
    void applySettings();

    void awake() override;
    void onDestroy() override;

protected:
    template <class T>
    static void describeCommon(FieldList<T>& fields) {
        fields.field("offset", &T::offset)
            .field("friction", &T::friction)
            .field("bounciness", &T::bounciness)
            .field("sensor", &T::sensor);
    }
};

}  // namespace orchard::engine
