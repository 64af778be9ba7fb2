/*
 * Translates pointers into an original tree to their counterparts in its copy; null stays null,
 * and a pointer whose object was not added comes back unchanged.
 */
#include "engine/ObjectRemap.h"

#include "engine/GameObject.h"

namespace orchard::engine {

GameObject* ObjectRemap::map(GameObject* object) const {
    if (object == nullptr) return nullptr;
    const auto found = map_.find(object);
    return found != map_.end() ? found->second : object;
}

Component* ObjectRemap::map(Component* component) const {
    if (component == nullptr) return nullptr;
    const GameObject& owner = component->gameObject();
    const auto found = map_.find(&owner);
    if (found == map_.end()) return component;
    // A copy has its components in the original's order.
    const auto& originals = owner.components();
    // The position is used unchecked on the copy, which must therefore already have a component
    // there.
    for (std::size_t i = 0; i < originals.size(); ++i)
        if (originals[i].get() == component) return found->second->components()[i].get();
    return component;
}

}  // namespace orchard::engine
