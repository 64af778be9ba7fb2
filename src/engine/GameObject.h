#pragma once
// A named scene object: active flag, parent and children, placement, and the
// components attached to it. Owned by the World; everything else refers to it
// through an ObjectHandle (raw pointers only for the current step).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectHandle.h"
#include "engine/Transform.h"

namespace orchard::engine {

struct PhysicsBody;

class World;

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    /// A weak reference to this object.
    ObjectHandle handle() const { return handle_; }
    World& world() const { return *world_; }

    // --- Activity ---

    /// The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active; never true for a template or
    /// an object whose destruction has been applied.
    bool activeInHierarchy() const;
    /// Shows or hides the object with its children. Switching on wakes the
    /// components that never woke; their start steps follow at the next
    /// "start steps due" point.
    void setActive(bool active);
    /// Part of a template (an object tree that is only copied, never run).
    bool isTemplate() const { return template_; }
    /// Destruction is due at this frame's removal point (requested without
    /// delay, or a timed removal whose time has come). Such objects get no more
    /// steps, contacts or hits.
    bool destroyRequested() const { return destroyRequested_; }

    // --- Hierarchy ---

    GameObject* parent() const { return parent_; }
    /// Moves the object under `parent` (nullptr: to the root). With
    /// `keepWorldPlacement` the world position, rotation and scale stay as they
    /// are; without it the local placement stays.
    /// @throws std::logic_error when `parent` is this object or one of its
    /// descendants, or belongs to a template while this object does not (or
    /// the other way round).
    void setParent(GameObject* parent, bool keepWorldPlacement = true);
    const std::vector<GameObject*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    /// The child at `index`, or nullptr when there is none.
    GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    /// The first direct child named exactly `name` (active or not), or nullptr.
    GameObject* findChild(std::string_view name) const;
    /// The root of this object's tree.
    GameObject& root();

    // --- Placement ---

    const LocalTransform& local() const { return local_; }
    void setLocal(const LocalTransform& local) {
        local_ = local;
        placementChanged();
    }
    Vec3 localPosition() const { return local_.position; }
    void setLocalPosition(Vec3 position) {
        local_.position = position;
        placementChanged();
    }
    /// Degrees about z.
    float localRotation() const { return local_.rotation; }
    void setLocalRotation(float degrees) {
        local_.rotation = degrees;
        placementChanged();
    }
    Vec3 localScale() const { return local_.scale; }
    void setLocalScale(Vec3 scale) {
        local_.scale = scale;
        placementChanged();
    }

    /// Parent world matrix times the local one; kept until this object's or
    /// an ancestor's placement or parent changes.
    const WorldMatrix& worldMatrix() const;
    Vec3 worldPosition() const;
    /// Sets the local position so that the world position becomes `position`.
    void setWorldPosition(Vec3 position);
    /// Sum of the rotations up the chain of parents, in degrees.
    float worldRotation() const;
    void setWorldRotation(float degrees);
    /// Product of the scales up the chain (exact without rotated, non-uniformly
    /// scaled parents, which our scenes do not use).
    Vec3 worldScale() const;

    // --- Components ---

    /// Attaches a new T. On an awake object the new component wakes at once.
    template <class T>
    T& addComponent() {
        return static_cast<T&>(attach(std::make_unique<T>()));
    }
    /// The first component of type T (or derived from it), or nullptr. The
    /// answer is kept per type until a component is attached: components
    /// are never removed from a living object, and the game asks every frame.
    template <class T>
    T* getComponent() const {
        const std::type_info* type = &typeid(T);
        for (const KnownComponent& known : knownComponents_)
            if (known.type == type) return static_cast<T*>(known.component);
        T* found = nullptr;
        for (const auto& component : components_)
            if ((found = dynamic_cast<T*>(component.get())) != nullptr) break;
        knownComponents_.push_back({type, const_cast<std::remove_const_t<T>*>(found)});
        return found;
    }
    /// A handle to the first component of type T; empty when there is none.
    template <class T>
    ComponentHandle<T> getComponentHandle() const {
        T* component = getComponent<T>();
        return component != nullptr ? ComponentHandle<T>{handle_, component} : ComponentHandle<T>{};
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Attaches `component` (see addComponent).
    Component& attach(std::unique_ptr<Component> component);

    // --- Survival across scene loads ---

    /// Keeps this object (with its children) when other scenes are loaded. A
    /// child is first moved to the root, keeping its world placement, so that
    /// the rest of its old tree is not kept with it.
    void keepAcrossSceneLoads();
    bool survivesSceneLoads() const { return survives_; }

private:
    friend class World;
    friend class PhysicsWorld;
    GameObject(World& world, std::string name, ObjectHandle handle, std::uint32_t slot, bool isTemplate);
    /// Forgets the kept world matrices of this object and its descendants.
    void placementChanged();
    /// Recomputes chainActive_ of this object and its descendants.
    void refreshChainActive();

    World* world_;
    std::string name_;
    ObjectHandle handle_;
    std::uint32_t slot_;
    bool activeSelf_ = true;
    /// This object and every ancestor are active: activeInHierarchy() without
    /// walking up the chain, which the frame asks for every component.
    bool chainActive_ = true;
    /// Made by a loader or a copy in progress: its components wake only when
    /// the World releases it, once all of its fields are filled.
    bool held_ = false;
    bool template_ = false;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    bool survives_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    LocalTransform local_;
    /// Valid while worldStale_ is false. A stale object's descendants are all
    /// stale too, so marking stops at the first one already stale.
    mutable WorldMatrix worldMatrix_;
    mutable bool worldStale_ = true;
    std::vector<std::unique_ptr<Component>> components_;
    /// getComponent's answers so far (a null component: none of that type).
    struct KnownComponent {
        const std::type_info* type;
        void* component;
    };
    mutable std::vector<KnownComponent> knownComponents_;
    /// The object's body in the physics world, kept by PhysicsWorld; null without one.
    PhysicsBody* physicsBody_ = nullptr;
};

}  // namespace orchard::engine
