/*
 * Hands motion calls and settings over to the physics world, which holds the actual body. The
 * component keeps only the configured fields: awake has the body built from them, and onDestroy
 * has it removed.
 */
#include "engine/Rigidbody2D.h"

#include "engine/PhysicsWorld.h"

namespace orchard::engine {

// The match is exact, so "Dynamic" with a capital is refused, and target is written only on a
// match.
void FieldCodec<BodyType>::read(BodyType& target, const FieldSource& source) {
    const std::string name = source.readString();
    if (name == "dynamic")
        target = BodyType::Dynamic;
    else if (name == "static")
        target = BodyType::Static;
    else if (name == "kinematic")
        target = BodyType::Kinematic;
    else
        source.fail("expected \"dynamic\", \"static\" or \"kinematic\", got \"" + name + "\"");
}

void Rigidbody2D::describe(FieldList<Rigidbody2D>& fields) {
    fields.field("bodyType", &Rigidbody2D::bodyType)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("mass", &Rigidbody2D::mass)
        .field("linearDamping", &Rigidbody2D::linearDamping)
        .field("freezePositionX", &Rigidbody2D::freezePositionX)
        .field("freezeRotation", &Rigidbody2D::freezeRotation);
}

Vec2 Rigidbody2D::velocity() const { return physics().velocity(gameObject()); }
void Rigidbody2D::setVelocity(Vec2 velocity) { physics().setVelocity(gameObject(), velocity); }
void Rigidbody2D::addForce(Vec2 force) { physics().addForce(gameObject(), force); }

// Before awake this does nothing, because awake attaches with whatever the fields hold by then;
// later calls make attach rebuild the settings of the existing body.
void Rigidbody2D::applySettings() {
    if (awoken()) physics().attach(gameObject());
}

void Rigidbody2D::awake() { physics().attach(gameObject()); }
void Rigidbody2D::onDestroy() { physics().detach(gameObject()); }

}  // namespace orchard::engine
