/*
 * Keeps a scene object's place in the tree: its parent link, its activity and its local and world
 * placement. Two results are cached: chainActive_ is refreshed down the subtree as soon as a flag
 * or parent changes, while the world matrix is only marked stale and rebuilt on the next read. The
 * world setters convert to local values and go through the local setters. Waking and attaching
 * components are left to the World.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/World.h"

namespace orchard::engine {

GameObject::GameObject(World& world, std::string name, ObjectHandle handle, std::uint32_t slot, bool isTemplate)
    : world_(&world), name_(std::move(name)), handle_(std::move(handle)), slot_(slot), template_(isTemplate) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const { return !template_ && !destroyed_ && chainActive_; }

void GameObject::refreshChainActive() {
    // Reads the parent's cached flag, not the whole chain, so each object must be updated before
    // its children.
    chainActive_ = activeSelf_ && (parent_ == nullptr || parent_->chainActive_);
    for (GameObject* child : children_) child->refreshChainActive();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshChainActive();
    // Under an inactive parent only the flag is recorded: activeInHierarchy() stays false and
    // nothing is woken.
    if (active && !held_ && activeInHierarchy()) world_->wake(*this);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPlacement) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so an object cannot become its own parent either.
    // Both checks come before any change, so a throw leaves the tree as it was.
    for (const GameObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent_)
        if (ancestor == this) throw std::logic_error("object \"" + name_ + "\" cannot become its own descendant");
    if (parent != nullptr && parent->template_ != template_)
        throw std::logic_error("object \"" + name_ + "\" and its new parent must both be templates or both not");

    // Taken while the old parent is still linked; after the relink these calls would give the
    // placement under the new one.
    const Vec3 position = worldPosition();
    const float rotation = worldRotation();
    const Vec3 scale = worldScale();

    if (parent_ != nullptr) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    placementChanged();
    refreshChainActive();

    if (keepWorldPlacement) {
        const Vec3 parentScale = parent_ != nullptr ? parent_->worldScale() : Vec3{1.0f, 1.0f, 1.0f};
        // World scale 6 under a parent scale of 2 becomes local 3. A parent scale of 0 allows no
        // quotient, so the world value itself is stored.
        const auto divide = [](float value, float by) { return by != 0.0f ? value / by : value; };
        setLocalScale({divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
        setWorldRotation(rotation);
        setWorldPosition(position);
    }
    if (!held_ && activeInHierarchy()) world_->wake(*this);
}

// Looks at direct children only; among equal names the earliest in children_ wins.
GameObject* GameObject::findChild(std::string_view name) const {
    for (GameObject* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

GameObject& GameObject::root() {
    GameObject* object = this;
    while (object->parent_ != nullptr) object = object->parent_;
    return *object;
}

const WorldMatrix& GameObject::worldMatrix() const {
    if (worldStale_) {
        const WorldMatrix local = WorldMatrix::fromLocal(local_);
        worldMatrix_ = parent_ != nullptr ? parent_->worldMatrix() * local : local;
        worldStale_ = false;
    }
    return worldMatrix_;
}

void GameObject::placementChanged() {
    // A stale object has only stale descendants, because worldMatrix() rebuilds the ancestors
    // before the object itself, so the walk can stop here.
    if (worldStale_) return;
    worldStale_ = true;
    for (GameObject* child : children_) child->placementChanged();
}

Vec3 GameObject::worldPosition() const {
    const WorldMatrix& m = worldMatrix();
    return {m.tx, m.ty, m.tz};
}

void GameObject::setWorldPosition(Vec3 position) {
    setLocalPosition(parent_ != nullptr ? parent_->worldMatrix().inverse().apply(position) : position);
}

// Angles are summed without wrapping: 350 under a parent at 20 gives 370.
float GameObject::worldRotation() const {
    float rotation = 0.0f;
    for (const GameObject* object = this; object != nullptr; object = object->parent_)
        rotation += object->local_.rotation;
    return rotation;
}

void GameObject::setWorldRotation(float degrees) {
    setLocalRotation(degrees - (parent_ != nullptr ? parent_->worldRotation() : 0.0f));
}

Vec3 GameObject::worldScale() const {
    Vec3 scale{1.0f, 1.0f, 1.0f};
    for (const GameObject* object = this; object != nullptr; object = object->parent_) {
        scale.x *= object->local_.scale.x;
        scale.y *= object->local_.scale.y;
        scale.z *= object->local_.scale.z;
    }
    return scale;
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    return world_->attachComponent(*this, std::move(component));
}

void GameObject::keepAcrossSceneLoads() {
    // Detaching makes the survivor a root at its current world placement. If an inactive parent
    // was holding it back, setParent may also wake it.
    if (parent_ != nullptr) setParent(nullptr, true);
    survives_ = true;
}

}  // namespace orchard::engine
