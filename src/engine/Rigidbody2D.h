#pragma once
// Makes its object a moving body of the 2D physics.

#include <string>

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/Math.h"

namespace orchard::engine {

enum class BodyType { Dynamic, Static, Kinematic };

/// Scene files write the body type as "dynamic", "static" or "kinematic".
template <>
struct FieldCodec<BodyType> : ValueCodec<BodyType> {
    static void read(BodyType& target, const FieldSource& source);
};

class Rigidbody2D : public Component {
public:
    BodyType bodyType = BodyType::Dynamic;
    /// Multiplier of the world's gravity for this body.
    float gravityScale = 1.0f;
    /// Mass in kilograms, spread over the colliders' areas.
    float mass = 1.0f;
    /// Linear damping (per second); 0 lets the body keep its speed.
    float linearDamping = 0.0f;
    /// Keeps the world x of the body where it was placed.
    bool freezePositionX = false;
    /// Keeps the body from turning.
    bool freezeRotation = false;

    static void describe(FieldList<Rigidbody2D>& fields);

    /// World units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    /// False once the body has come to rest and fallen asleep.
    bool isAwake() const;
    /// Adds a force (not an impulse) for the next physics step.
    void addForce(Vec2 force);
    /// Applies changed settings (the fields above) to the body.
    void applySettings();

    void awake() override;
    void onDestroy() override;
};

}  // namespace orchard::engine
