#pragma once
// The store of every scene object and template, and the lifecycle of their
// components: creation, start and frame steps, copies of templates, and
// destruction applied at one point of the frame.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"

namespace orchard::engine {

class ComponentRegistry;
class DrawContext;
class Engine;
class ObjectRemap;
class Renderer;

class World {
public:
    World(Engine& engine, const ComponentRegistry& registry);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return engine_; }
    const ComponentRegistry& registry() const { return registry_; }

    // --- Making objects ---

    /// A new empty, active object at the root or under `parent` (local
    /// placement at the origin). It is awake at once.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// A new empty template object (part of an object tree that is only
    /// copied): a template root, or a child of the template object `parent`.
    GameObject& createTemplate(std::string name, GameObject* parent = nullptr);
    /// For loaders: like createObject, but the object's components wake only
    /// when wake() is called for it (or an ancestor), after all fields are filled.
    GameObject& createSleepingObject(std::string name, GameObject* parent);

    /// A copy of `original` (a template or a live object, with its children and
    /// components; component fields are copied through the registry, with
    /// references into the copied tree moved to the copy) at the root, at the
    /// original's world placement. Its components wake at once (if it is
    /// active); they start at the next "start steps due" point.
    /// @throws std::logic_error when a component of `original` is not registered.
    GameObject& instantiate(const GameObject& original);
    /// The same, at world `position` and world `rotation` (degrees).
    GameObject& instantiate(const GameObject& original, Vec3 position, float rotation);
    /// The same, under `parent`: the original's local placement becomes the
    /// copy's local placement, or with `keepWorldPlacement` the copy keeps the
    /// original's world placement.
    GameObject& instantiate(const GameObject& original, GameObject& parent, bool keepWorldPlacement = false);
    /// The same, under `parent`, at world `position` and `rotation`.
    GameObject& instantiate(const GameObject& original, Vec3 position, float rotation, GameObject& parent);

    // --- Removing objects ---

    /// Requests the destruction of `object` and its children, applied at the
    /// frame's "timed removals" point once `delaySeconds` of game time have
    /// passed (0: at this frame's point). Until then the object goes on as
    /// before; afterwards every handle to it reads empty. A later request never
    /// postpones an earlier one.
    void destroy(GameObject& object, float delaySeconds = 0.0f);

    // --- Finding objects ---

    /// The first object (in creation order) named exactly `name` that is active
    /// in the hierarchy, or nullptr. Templates are never found.
    GameObject* find(std::string_view name) const;
    /// The template root named exactly `name`, or nullptr.
    GameObject* findTemplate(std::string_view name) const;
    /// Every live object that is not part of a template, in creation order
    /// (including inactive ones and ones whose destruction is pending).
    const std::vector<GameObject*>& objects() const { return objects_; }
    /// Every template root, in creation order.
    const std::vector<GameObject*>& templates() const { return templates_; }

    // --- Steps driven by the Engine (see the frame order in Engine.h) ---

    /// Runs every start step that is due, including those of components made
    /// during this pass.
    void runStartSteps();
    /// Runs the frame step of every started, enabled component of an active
    /// object. Components made during the pass get theirs from the next frame.
    void runFrameSteps();
    /// Calls the immediate-mode drawing pass of every started, enabled component.
    void runDrawPass(DrawContext& context);
    /// Requests the destruction of every timed removal whose time has come,
    /// then applies every pending destruction.
    void applyRemovals(double now);
    /// Destroys at once every object that does not survive scene loads, and
    /// every template. Used by the scene switch.
    void clearScene();
    /// Destroys everything at once (engine shutdown).
    void clearAll();
    /// Destroys `object` and its children at once. For undoing a failed load;
    /// never to be called during a frame's steps (use destroy()).
    void destroyImmediately(GameObject& object);
    /// Releases `object` and its descendants if they were made sleeping, and
    /// wakes the components of those that are active in the hierarchy.
    void wake(GameObject& object);
    /// Calls onSceneLoaded on every awake component whose object is not being destroyed.
    void notifySceneLoaded();
    /// Renderers of live objects in creation order (drawing filters and sorts them).
    const std::vector<Renderer*>& renderers() const { return renderers_; }

private:
    friend class GameObject;
    GameObject& makeObject(std::string name, bool isTemplate);
    GameObject& copyTree(const GameObject& original, ObjectRemap& remap);
    void copyFields(const GameObject& original, GameObject& copy, const ObjectRemap& remap);
    Component& attachComponent(GameObject& object, std::unique_ptr<Component> component);
    void release(GameObject& object);
    void wakeActive(GameObject& object);
    void wakeComponent(Component& component);
    void markForDestruction(GameObject& object);
    void destroyNow(const std::vector<GameObject*>& roots);

    struct TimedRemoval {
        ObjectHandle object;
        double due = 0.0;
    };

    Engine& engine_;
    const ComponentRegistry& registry_;
    std::shared_ptr<ObjectTable> table_;
    std::vector<std::unique_ptr<GameObject>> slots_;
    std::vector<GameObject*> objects_;
    std::vector<GameObject*> templates_;
    std::vector<Component*> components_;
    /// The components of components_ (in its order) with a per-frame step or
    /// a draw pass of their own: the frame calls only these.
    std::vector<Component*> updaters_;
    std::vector<Component*> drawers_;
    std::vector<Component*> startQueue_;
    std::vector<Renderer*> renderers_;
    std::vector<GameObject*> pendingDestruction_;
    std::vector<TimedRemoval> timedRemovals_;
};

}  // namespace orchard::engine
