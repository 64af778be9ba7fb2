/*
 * Stores the component types and finds them by name or by C++ type. Each entry is owned by types_
 * in its own allocation, and both maps point to it, so pointers handed out stay valid as types_
 * grows.
 */
#include "engine/ComponentRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace orchard::engine {

// Searches in list order, so the first of two equal names wins; nullptr means no such field.
const FieldDescriptor* ComponentType::findField(std::string_view fieldName) const {
    for (const FieldDescriptor& field : fields)
        if (field.name == fieldName) return &field;
    return nullptr;
}

const ActionDescriptor* ComponentType::findAction(std::string_view actionName) const {
    for (const ActionDescriptor& action : actions)
        if (action.name == actionName) return &action;
    return nullptr;
}

void ComponentRegistry::insert(ComponentType type) {
    // Both checks come before any change, so a refused duplicate leaves the registry as it was.
    if (byName_.contains(type.name)) throw std::logic_error("component type \"" + type.name + "\" registered twice");
    if (byType_.contains(type.type))
        throw std::logic_error("C++ type of component \"" + type.name + "\" registered twice");
    types_.push_back(std::make_unique<ComponentType>(std::move(type)));
    // The argument has been moved from by now, so the map keys are read from the stored entry.
    const ComponentType* stored = types_.back().get();
    byName_.emplace(stored->name, stored);
    byType_.emplace(stored->type, stored);
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    const auto found = byName_.find(std::string(name));
    return found != byName_.end() ? found->second : nullptr;
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    const auto found = byType_.find(type);
    return found != byType_.end() ? found->second : nullptr;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> result;
    for (const auto& type : types_) result.push_back(type->name);
    // Sorting makes the result independent of registration order.
    std::sort(result.begin(), result.end());
    return result;
}

}  // namespace orchard::engine
