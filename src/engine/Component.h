#pragma once
// Base of every behaviour attached to a scene object. The engine calls, in the
// frame order documented in engine/Engine.h:
//   awake()            creation step: when the object is made (for a scene
//                      load: after the whole file is read and its references
//                      are bound, before any start step of the scene). An
//                      object that is inactive when made wakes when first
//                      switched on.
//   start()            once, before the component's first frame step; for an
//                      object switched on later, before its first frame after that.
//                      Start steps due together run in the order the components
//                      woke: for a scene load, file order (an object's components,
//                      then its children), so a scene orders two start steps by
//                      the order of their objects.
//   update()           every frame while the object is active and the
//                      component enabled.
//   onDraw(ctx)        the immediate-mode drawing pass, after sprites.
//   onCollisionEnter() after the physics step in which the object's body began
//                      touching another one; never inside the physics engine.
//   onSceneLoaded()    on every live component after a scene has been loaded
//                      (survivors included), before the new scene's start steps.
//   onDestroy()        when the destruction of the object is applied.
// A component is owned by its GameObject and lives exactly as long as it.

#include "engine/ObjectHandle.h"
#include "engine/Routine.h"

namespace orchard::platform {
class Preferences;
}

namespace orchard::engine {

class Camera;
class Contact;
class DrawContext;
class Engine;
class GameObject;
class Input;
class PhysicsWorld;
class Random;
class SceneManager;
class Time;
class World;
struct ComponentType;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDraw(DrawContext&) {}
    virtual void onCollisionEnter(const Contact&) {}
    virtual void onSceneLoaded() {}
    virtual void onDestroy() {}

    /// The object this component is attached to.
    GameObject& gameObject() const { return *object_; }
    /// The registered type, or nullptr for an unregistered type added from code
    /// (such a component cannot be copied by instantiate).
    const ComponentType* type() const { return type_; }

    /// A disabled component gets no start, frame, draw or contact calls, and a
    /// disabled renderer draws nothing. Components start enabled.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// The creation step has run.
    bool awoken() const { return awoken_; }
    /// The start step has run.
    bool started() const { return started_; }

    // --- Engine services (valid for as long as the component exists) ---

    Engine& engine() const;
    World& world() const;
    const Time& time() const;
    Input& input() const;
    Random& random() const;
    PhysicsWorld& physics() const;
    SceneManager& scenes() const;
    Camera& camera() const;
    /// The stored preferences, or nullptr when the front end gave none.
    platform::Preferences* preferences() const;

    // --- Routines ---

    /// Starts `routine`, bound to this component: it runs up to its first
    /// co_await now and is destroyed, unfinished, when this component goes.
    void startRoutine(Routine routine);
    /// For `co_await wait(seconds)` inside a routine: goes on at the first
    /// "timed routines" point at which `seconds` of game time have passed.
    WaitUntil wait(float seconds) const;

private:
    friend class World;
    GameObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool queuedForStart_ = false;
};

}  // namespace orchard::engine
