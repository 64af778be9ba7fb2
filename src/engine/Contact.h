#pragma once
// A begin-contact event as delivered to Component::onCollisionEnter, after the
// physics step in which two bodies began touching.

#include "engine/Math.h"

namespace orchard::engine {

class GameObject;

class Contact {
public:
    explicit Contact(GameObject& other, Vec2 normal) : other_(&other), normal_(normal) {}
    /// The object of the other body.
    GameObject& other() const { return *other_; }
    /// Unit normal of the contact, pointing from this body towards the other.
    Vec2 normal() const { return normal_; }

private:
    GameObject* other_;
    Vec2 normal_;
};

}  // namespace orchard::engine
