/*
 * Runs a Box2D world in fixed steps and keeps it matched with the scene objects attached to it. In
 * a step, syncBodies() copies placements changed by code into the bodies, Box2D moves them,
 * writeBack() returns the results, and contacts queued meanwhile go to both objects' components.
 * Each attached object has one PhysicsBody record, owned by Impl and also held by raw pointer in
 * the object and its fixtures. The record's synced fields tell moves made by code from those made
 * by Box2D.
 */
#include "engine/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Contact.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody2D.h"
#include "engine/StepGuard.h"
#include "engine/Time.h"

namespace orchard::engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Float noise of the frame accumulator must not cost a step.
constexpr float kStepTolerance = 1e-5f;

b2Vec2 toBox2D(Vec2 v) { return {v.x, v.y}; }
Vec2 fromBox2D(const b2Vec2& v) { return {v.x, v.y}; }

b2BodyType toBox2D(BodyType type) {
    switch (type) {
    case BodyType::Static:
        return b2_staticBody;
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

}  // namespace

/// One object's body and the placement last exchanged with it.
struct PhysicsBody {
    GameObject* object = nullptr;
    b2Body* body = nullptr;
    // World placement as the object last reported it; syncBodies() takes any difference as a move
    // made by code.
    Vec2 syncedPosition;
    float syncedRotation = 0.0f;
    // The scale the present fixtures were built for; another scale means a rebuild.
    Vec3 syncedScale;
    // The world x that writeBack() restores while freezeX is set. It follows the object when code
    // moves it.
    float frozenX = 0.0f;
    bool freezeX = false;
};

namespace {

using Body = PhysicsBody;

// Holds handles, not pointers, so that an object gone before delivery reads as null and its pair
// is dropped.
struct QueuedContact {
    ObjectHandle a;
    ObjectHandle b;
    Vec2 normal;
};

// Box2D calls this from inside its step, while the world is locked and bodies can't be made or
// destroyed, so contacts are only noted here and step() delivers them later.
class ContactQueue : public b2ContactListener {
public:
    std::vector<QueuedContact> queued;

    void BeginContact(b2Contact* contact) override {
        const auto* a = reinterpret_cast<const Body*>(contact->GetFixtureA()->GetUserData().pointer);
        const auto* b = reinterpret_cast<const Body*>(contact->GetFixtureB()->GetUserData().pointer);
        if (a == nullptr || b == nullptr) return;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        queued.push_back(QueuedContact{a->object->handle(), b->object->handle(), fromBox2D(manifold.normal)});
    }
};

// The one test for body enabling, point queries and contact delivery, so an object that is hidden
// or due for removal drops out of all three.
bool takesPart(const GameObject& object) { return object.activeInHierarchy() && !object.destroyRequested(); }

/// Where an object stands in the draw order, for point queries: its own
/// renderers' highest sorting order (0 without one), then nearness (-z).
struct DrawRank {
    // Compared in declaration order: sorting order 2 at z 5 ranks above order 1 at z 0, and with
    // equal orders z 1 (nearness -1) ranks above z 3 (nearness -3).
    int sortingOrder = 0;
    float nearness = 0.0f;
    friend auto operator<=>(const DrawRank&, const DrawRank&) = default;
};

DrawRank drawRank(const GameObject& object) {
    DrawRank rank{0, -object.worldPosition().z};
    bool found = false;
    for (const auto& component : object.components()) {
        if (const auto* renderer = dynamic_cast<const Renderer*>(component.get())) {
            // The first renderer replaces the default 0 instead of competing with it: orders -3
            // and -1 give -1, not 0.
            rank.sortingOrder = found ? std::max(rank.sortingOrder, renderer->sortingOrder) : renderer->sortingOrder;
            found = true;
        }
    }
    return rank;
}

void deliver(GameObject& self, GameObject& other, Vec2 normal) {
    const Contact contact(other, normal);
    // Walks by index and reads the size anew each time, because a callback may attach a component
    // and so reallocate the vector.
    for (std::size_t i = 0; i < self.components().size(); ++i) {
        Component& component = *self.components()[i];
        if (component.awoken() && component.enabled())
            runGuarded(component, "onCollisionEnter", [&component, &contact] { component.onCollisionEnter(contact); });
    }
}

}  // namespace

struct PhysicsWorld::Impl {
    b2World world{b2Vec2(0.0f, -9.81f)};
    ContactQueue contacts;
    // Fixtures and GameObject::physicsBody_ keep the record's address, so it must not move while
    // its body exists.
    std::unordered_map<const GameObject*, std::unique_ptr<Body>> bodies;
    // Frame time in seconds not yet simulated.
    float accumulator = 0.0f;

    Impl() { world.SetContactListener(&contacts); }

    // Copies the Rigidbody2D's fields to the body; an object without one gets a static body. These
    // fields are read here and not in every step, so a later change to them needs another
    // attach().
    void applySettings(Body& record) {
        const GameObject& object = *record.object;
        const auto* rigidbody = object.getComponent<Rigidbody2D>();
        b2Body& body = *record.body;
        body.SetType(rigidbody != nullptr ? toBox2D(rigidbody->bodyType) : b2_staticBody);
        body.SetGravityScale(rigidbody != nullptr ? rigidbody->gravityScale : 1.0f);
        body.SetLinearDamping(rigidbody != nullptr ? rigidbody->linearDamping : 0.0f);
        body.SetFixedRotation(rigidbody != nullptr && rigidbody->freezeRotation);
        record.freezeX = rigidbody != nullptr && rigidbody->freezePositionX;
        record.frozenX = record.syncedPosition.x;
        rebuildFixtures(record);
    }

    // Replaces all fixtures with ones built from the enabled colliders at the current world scale.
    // The old contacts go with the old fixtures, so a pair that is still touching can be reported
    // as a new contact.
    void rebuildFixtures(Body& record) {
        b2Body& body = *record.body;
        while (b2Fixture* fixture = body.GetFixtureList()) body.DestroyFixture(fixture);

        const GameObject& object = *record.object;
        const Vec3 scale = object.worldScale();
        // Sizes use the absolute scale, offsets the signed one: with scale x -2, an offset of 0.5
        // mirrors to -1 while the width stays positive.
        const float sx = std::abs(scale.x);
        const float sy = std::abs(scale.y);
        record.syncedScale = scale;

        // Box2D's shapes leave unused vertex slots uninitialised, so each shape is
        // built where it is used rather than copied into a list.
        const auto forEachShape = [&](const auto& use) {
            for (const auto& component : object.components()) {
                if (!component->enabled()) continue;
                if (const auto* circle = dynamic_cast<const CircleCollider2D*>(component.get())) {
                    b2CircleShape shape;
                    // A circle can't become an ellipse, so the larger axis counts: radius 0.5 at
                    // scale (1, 3) gives 1.5. The lower bound keeps a zero size from making a
                    // degenerate shape.
                    shape.m_radius = std::max(circle->radius * std::max(sx, sy), b2_linearSlop);
                    shape.m_p = b2Vec2(circle->offset.x * scale.x, circle->offset.y * scale.y);
                    use(*circle, shape, b2_pi * shape.m_radius * shape.m_radius);
                } else if (const auto* box = dynamic_cast<const BoxCollider2D*>(component.get())) {
                    b2PolygonShape shape;
                    const float halfWidth = std::max(0.5f * box->size.x * sx, b2_linearSlop);
                    const float halfHeight = std::max(0.5f * box->size.y * sy, b2_linearSlop);
                    shape.SetAsBox(halfWidth, halfHeight, b2Vec2(box->offset.x * scale.x, box->offset.y * scale.y),
                                   0.0f);
                    use(*box, shape, 4.0f * halfWidth * halfHeight);
                }
            }
        };
        // The areas are summed in a first pass because each fixture's density depends on the
        // total.
        float totalArea = 0.0f;
        forEachShape([&](const Collider2D&, const b2Shape&, float area) { totalArea += area; });
        const auto* rigidbody = object.getComponent<Rigidbody2D>();
        // A missing or non-positive mass counts as 1.
        const float mass = rigidbody != nullptr && rigidbody->mass > 0.0f ? rigidbody->mass : 1.0f;

        forEachShape([&](const Collider2D& collider, const b2Shape& shape, float) {
            b2FixtureDef def;
            def.shape = &shape;
            // Spreads the mass by area: mass 2 over areas 1 and 3 gives density 0.5, so the shapes
            // weigh 0.5 and 1.5. Sensors take their share too.
            def.density = totalArea > 0.0f ? mass / totalArea : 1.0f;
            def.friction = collider.friction;
            def.restitution = collider.bounciness;
            def.isSensor = collider.sensor;
            // Leads the contact listener and point queries from a fixture back to its object.
            def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
            body.CreateFixture(&def);
        });
    }

    /// Brings every body in line with its object: taking part or not, placed
    /// where code put the object, sized by its current scale.
    void syncBodies() {
        for (auto& [object, record] : bodies) {
            b2Body& body = *record->body;
            const bool active = takesPart(*object);
            if (body.IsEnabled() != active) body.SetEnabled(active);
            // A disabled body keeps its old placement; the comparisons below catch up once its
            // object takes part again.
            if (!active) continue;
            const Vec3 position = object->worldPosition();
            const float rotation = object->worldRotation();
            if (position.xy() != record->syncedPosition || rotation != record->syncedRotation) {
                body.SetTransform(toBox2D(position.xy()), degreesToRadians(rotation));
                // SetTransform does not wake a sleeping body, which would otherwise stay hanging
                // at its new place.
                body.SetAwake(true);
                record->syncedPosition = position.xy();
                record->syncedRotation = rotation;
                // A move by code also moves the line that a frozen body is held to.
                record->frozenX = position.x;
            }
            if (object->worldScale() != record->syncedScale) rebuildFixtures(*record);
            // Box2D restarts a body's sleep timer whenever its velocity is
            // set, so only a sideways motion fast enough to keep it awake
            // anyway is cancelled; slower drift is undone with the position
            // after the step. Resting columns must be able to fall asleep.
            if (record->freezeX && std::abs(body.GetLinearVelocity().x) > b2_linearSleepTolerance)
                body.SetLinearVelocity(b2Vec2(0.0f, body.GetLinearVelocity().y));
        }
    }

    /// Moving bodies hand their new placement back to their objects.
    void writeBack() {
        for (auto& [object, record] : bodies) {
            b2Body& body = *record->body;
            // Skipping these bodies also spares their objects' kept world matrices.
            if (!body.IsEnabled() || body.GetType() == b2_staticBody || !body.IsAwake()) continue;
            // Contacts may have pushed the body sideways: with frozenX 2 and a body at 2.03, x
            // returns to 2 while y and the angle stay as simulated.
            if (record->freezeX && body.GetPosition().x != record->frozenX) {
                body.SetTransform(b2Vec2(record->frozenX, body.GetPosition().y), body.GetAngle());
                b2Vec2 velocity = body.GetLinearVelocity();
                velocity.x = 0.0f;
                body.SetLinearVelocity(velocity);
            }
            GameObject& target = *record->object;
            const b2Vec2& position = body.GetPosition();
            // Box2D knows no depth, so the object's own z is passed through.
            target.setWorldPosition(Vec3{position.x, position.y, target.worldPosition().z});
            if (!body.IsFixedRotation()) target.setWorldRotation(radiansToDegrees(body.GetAngle()));
            // Remember what the object now reports, so that float round-off
            // is not mistaken for a move from code at the next sync.
            record->syncedPosition = target.worldPosition().xy();
            record->syncedRotation = target.worldRotation();
        }
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(Vec2 gravity) { impl_->world.SetGravity(toBox2D(gravity)); }
Vec2 PhysicsWorld::gravity() const { return fromBox2D(impl_->world.GetGravity()); }
// True only inside Box2D's own step; onCollisionEnter callbacks run after it and see false.
bool PhysicsWorld::isStepping() const { return impl_->world.IsLocked(); }
std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

namespace {

// Speed is not looked at: a body that has stopped but not yet fallen asleep still counts.
bool isMovingAndAwake(const b2Body& body) {
    return body.IsEnabled() && body.GetType() != b2_staticBody && body.IsAwake();
}

}  // namespace

std::size_t PhysicsWorld::awakeBodyCount() const {
    return static_cast<std::size_t>(std::count_if(impl_->bodies.begin(), impl_->bodies.end(), [](const auto& entry) {
        return isMovingAndAwake(*entry.second->body);
    }));
}

bool PhysicsWorld::isAwake(const GameObject& object) const {
    const Body* record = object.physicsBody_;
    return record != nullptr && isMovingAndAwake(*record->body);
}

// The first call makes the body; a later one keeps it, with its velocity, and applies the current
// settings and colliders again.
void PhysicsWorld::attach(GameObject& object) {
    Body* record = object.physicsBody_;
    if (record == nullptr) {
        auto made = std::make_unique<Body>();
        made->object = &object;
        const Vec3 position = object.worldPosition();
        // Recorded from the same values the body starts with, so the first sync does not see a
        // move.
        made->syncedPosition = position.xy();
        made->syncedRotation = object.worldRotation();
        b2BodyDef def;
        def.position = toBox2D(position.xy());
        def.angle = degreesToRadians(made->syncedRotation);
        def.enabled = takesPart(object);
        made->body = impl_->world.CreateBody(&def);
        record = made.get();
        object.physicsBody_ = record;
        impl_->bodies.emplace(&object, std::move(made));
    }
    impl_->applySettings(*record);
}

void PhysicsWorld::detach(GameObject& object) {
    Body* record = object.physicsBody_;
    if (record == nullptr) return;
    // The body goes first, as its fixtures point to the record that the erase below frees.
    impl_->world.DestroyBody(record->body);
    object.physicsBody_ = nullptr;
    impl_->bodies.erase(&object);
}

Vec2 PhysicsWorld::velocity(const GameObject& object) const {
    const Body* record = object.physicsBody_;
    return record != nullptr ? fromBox2D(record->body->GetLinearVelocity()) : Vec2{};
}

void PhysicsWorld::setVelocity(GameObject& object, Vec2 velocity) {
    if (Body* record = object.physicsBody_) {
        record->body->SetLinearVelocity(toBox2D(velocity));
        // Needed for a zero velocity, which does not wake the body by itself.
        record->body->SetAwake(true);
    }
}

void PhysicsWorld::addForce(GameObject& object, Vec2 force) {
    // Box2D adds up forces until a step has used them: when one advance() runs several steps, only
    // the first feels this force, and when it runs none, the force waits. Bodies that are not
    // dynamic ignore it.
    if (Body* record = object.physicsBody_) record->body->ApplyForceToCenter(toBox2D(force), true);
}

// Returns the object drawn foremost at the point, or nullptr. Syncing first lets it find objects
// where code has put them since the last step. Sensors count as hits.
GameObject* PhysicsWorld::overlapPoint(Vec2 worldPoint) {
    impl_->syncBodies();
    struct Query : b2QueryCallback {
        b2Vec2 point;
        GameObject* hit = nullptr;
        DrawRank hitRank;
        bool ReportFixture(b2Fixture* fixture) override {
            const auto* record = reinterpret_cast<const Body*>(fixture->GetUserData().pointer);
            if (record == nullptr || !takesPart(*record->object) || !fixture->TestPoint(point)) return true;
            const DrawRank rank = drawRank(*record->object);
            // Box2D reports fixtures in no useful order, so all candidates are compared; on equal
            // rank the first one found stays.
            if (hit == nullptr || rank > hitRank) {
                hit = record->object;
                hitRank = rank;
            }
            return true;
        }
    } query;
    query.point = toBox2D(worldPoint);
    b2AABB box;
    // The small box only picks candidates; TestPoint above decides with the exact point.
    box.lowerBound = query.point - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = query.point + b2Vec2(b2_linearSlop, b2_linearSlop);
    impl_->world.QueryAABB(&query, box);
    return query.hit;
}

// Runs as many fixed steps as the gathered time holds and keeps the rest: 2.5 steps' worth of time
// runs two and leaves half a step for the next call.
void PhysicsWorld::advance(float deltaSeconds) {
    impl_->accumulator += deltaSeconds;
    while (impl_->accumulator + kStepTolerance >= Time::kFixedDeltaTime) {
        impl_->accumulator -= Time::kFixedDeltaTime;
        step();
    }
    // A step allowed by the tolerance can leave the accumulator just below zero.
    impl_->accumulator = std::max(impl_->accumulator, 0.0f);
}

void PhysicsWorld::step() {
    impl_->syncBodies();
    impl_->world.Step(Time::kFixedDeltaTime, kVelocityIterations, kPositionIterations);
    impl_->writeBack();
    // Delivered only now that Box2D has returned: callbacks may then make and
    // destroy bodies freely.
    std::vector<QueuedContact> contacts;
    // Empties the shared queue before any callback runs, so this step's contacts are delivered
    // once.
    contacts.swap(impl_->contacts.queued);
    for (const QueuedContact& contact : contacts) {
        GameObject* a = contact.a.get();
        GameObject* b = contact.b.get();
        // Checked again for each pair, since an earlier callback may have hidden an object or
        // requested its removal.
        if (a == nullptr || b == nullptr || !takesPart(*a) || !takesPart(*b)) continue;
        // Destruction waits for the frame's removal point, so both stay valid.
        deliver(*a, *b, contact.normal);
        // Box2D's normal points from a to b, so b gets it reversed and each side sees it pointing
        // towards the other: (1, 0) for a is (-1, 0) for b.
        deliver(*b, *a, Vec2{-contact.normal.x, -contact.normal.y});
    }
}

}  // namespace orchard::engine
