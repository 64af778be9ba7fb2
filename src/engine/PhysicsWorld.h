#pragma once
// 2D rigid-body physics over Box2D 2.4. Every object with a Rigidbody2D or a
// collider that is awake gets one body (static when it has no Rigidbody2D);
// its colliders become the body's fixtures, sized by the object's world scale.
// Bodies follow their object's world placement when it is changed from code
// (checked before every step and query); dynamic and kinematic bodies write
// their placement back to the object after every step. Objects that are not
// active in the hierarchy take no part in steps or queries.
//
// Begin-contact events are queued while Box2D steps and delivered to the
// objects' components after the step returns.
// @warning Box2D forbids creating or destroying bodies inside its callbacks;
// that is why no component code ever runs there.

#include <cstddef>
#include <memory>

#include "engine/Math.h"

namespace orchard::engine {

class GameObject;
class World;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// World units per second squared; default (0, -9.81). Scene files may set it.
    void setGravity(Vec2 gravity);
    Vec2 gravity() const;

    /// The object of the front-most collider containing `worldPoint`, or
    /// nullptr. Objects that are not active in the hierarchy, or whose
    /// destruction is pending, are never hit. Where colliders overlap, the
    /// front-most is the object drawn in front: the highest sortingOrder
    /// among its own renderers (drawn at the moment or not; 0 for an object
    /// without one), then the nearest to the camera (smaller world z). Among
    /// objects equal in both, the choice is the physics engine's. So a sensor
    /// over the screen on a panel catches every press while the panel shows.
    GameObject* overlapPoint(Vec2 worldPoint);

    /// True while Box2D is inside its step (component code never sees this).
    bool isStepping() const;
    /// Number of bodies (awake objects with physics components).
    std::size_t bodyCount() const;
    /// Number of moving bodies the physics engine still simulates. Bodies at
    /// rest fall asleep and cost nothing until something touches, moves or
    /// removes them or a body they rest on.
    std::size_t awakeBodyCount() const;

    // --- Driven by components and the Engine ---

    /// Creates the body of `object` from its current components, or rebuilds
    /// its fixtures and settings when it has one.
    void attach(GameObject& object);
    /// Removes the body of `object`, if any.
    void detach(GameObject& object);
    /// False once the body of `object` has come to rest and fallen asleep (and
    /// for objects without a moving body); touching, moving or removing it or
    /// a body it rests on wakes it.
    bool isAwake(const GameObject& object) const;
    /// Velocity of the body of `object` (zero without one).
    Vec2 velocity(const GameObject& object) const;
    void setVelocity(GameObject& object, Vec2 velocity);
    /// Adds a force (newtons, world axes) at the centre of mass for the next step.
    void addForce(GameObject& object, Vec2 force);
    /// Runs every fixed step that `deltaSeconds` of game time call for (the
    /// rest is carried over), delivering the contact events after each step.
    void advance(float deltaSeconds);
    /// One fixed step (Time::kFixedDeltaTime) and its contact events.
    void step();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orchard::engine
