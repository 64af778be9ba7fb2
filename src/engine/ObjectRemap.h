#pragma once
// The correspondence between an original object tree and its copy, used while
// copying component fields: references into the copied tree are moved to the
// copy, references outside it stay as they are.

#include <unordered_map>

namespace orchard::engine {

class Component;
class GameObject;

class ObjectRemap {
public:
    void add(const GameObject& original, GameObject& copy) { map_[&original] = &copy; }
    /// The copy of `object` when it lies in the copied tree, else `object`.
    GameObject* map(GameObject* object) const;
    /// The component of the copy at the same place as `component`, when its
    /// object lies in the copied tree; else `component`.
    Component* map(Component* component) const;

private:
    std::unordered_map<const GameObject*, GameObject*> map_;
};

}  // namespace orchard::engine
