#pragma once
// Names every component type that scene files may use, with a factory and the
// list of its fields and actions. Filled by explicit calls at start-up:
// registerEngineComponents() for ours, the game's own registration for its
// components (no self-registration from static initialisers, which a linker
// may drop).

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/FieldList.h"

namespace orchard::engine {

class Component;

/// Everything the engine knows about one component type.
struct ComponentType {
    std::string name;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldDescriptor> fields;
    std::vector<ActionDescriptor> actions;
    /// The type has a per-frame step or a draw pass of its own; the frame
    /// skips the others' empty ones (true for types registered without T).
    bool hasUpdate = true;
    bool hasDraw = true;

    /// The field called `fieldName`, or nullptr.
    const FieldDescriptor* findField(std::string_view fieldName) const;
    /// The action called `actionName`, or nullptr.
    const ActionDescriptor* findAction(std::string_view actionName) const;
};

class ComponentRegistry {
public:
    /// Registers T under `name`. T must be default-constructible; its fields
    /// come from `static void describe(FieldList<T>&)` when T has one.
    /// @throws std::logic_error when `name` or T is registered already.
    template <class T>
    void add(std::string name) {
        FieldList<T> list;
        if constexpr (requires { T::describe(list); }) T::describe(list);
        ComponentType type;
        type.name = std::move(name);
        type.type = std::type_index(typeid(T));
        type.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        type.hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        type.hasDraw = !std::is_same_v<decltype(&T::onDraw), void (Component::*)(DrawContext&)>;
        type.fields = std::move(list.fields());
        type.actions = std::move(list.actions());
        insert(std::move(type));
    }

    /// The type registered under `name`, or nullptr.
    const ComponentType* find(std::string_view name) const;
    /// The registered type of C++ type `type`, or nullptr.
    const ComponentType* find(std::type_index type) const;
    /// Every registered type name, sorted.
    std::vector<std::string> names() const;

private:
    void insert(ComponentType type);

    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, const ComponentType*> byName_;
    std::unordered_map<std::type_index, const ComponentType*> byType_;
};

}  // namespace orchard::engine
