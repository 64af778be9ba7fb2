#pragma once
// The scene fields and named actions of one component type, declared next to
// the component itself:
//
//     class ScreenFade : public Component {
//     public:
//         Sprite texture;
//         float fadeSpeed = 0.5f;
//         static void describe(FieldList<ScreenFade>& fields) {
//             fields.field("fadeOutTexture", &ScreenFade::texture)
//                   .field("fadeSpeed", &ScreenFade::fadeSpeed);
//         }
//     };
//
// Actions are public operations without arguments that scene controls (for
// instance a front end's clickable button) call by name.

#include <concepts>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/FieldCodec.h"

namespace orchard::engine {

class Component;

/// One named field, type-erased: how to read it from a scene file and how to
/// copy it from an original to an instantiated copy.
struct FieldDescriptor {
    std::string name;
    std::function<void(Component&, const FieldSource&)> read;
    std::function<void(const Component& original, Component& copy, const ObjectRemap&)> copy;
};

/// One named action: a public operation a scene control may call.
struct ActionDescriptor {
    std::string name;
    std::function<void(Component&)> invoke;
};

template <class T>
class FieldList {
public:
    /// Declares the scene field `name` stored in `member` (of T or of a base
    /// of T). The member's type must have a FieldCodec (see FieldCodec.h).
    template <class V, class Owner>
    FieldList& field(std::string name, V Owner::*member) {
        static_assert(std::derived_from<T, Owner>, "the member belongs to a class that T does not derive from");
        fields_.push_back(FieldDescriptor{
            std::move(name),
            [member](Component& component, const FieldSource& source) {
                FieldCodec<V>::read(static_cast<T&>(component).*member, source);
            },
            [member](const Component& original, Component& copy, const ObjectRemap& remap) {
                FieldCodec<V>::copy(static_cast<T&>(copy).*member, static_cast<const T&>(original).*member, remap);
            }});
        return *this;
    }

    /// Declares the action `name`, which calls `operation` on the component.
    FieldList& action(std::string name, void (T::*operation)()) {
        actions_.push_back(ActionDescriptor{
            std::move(name), [operation](Component& component) { (static_cast<T&>(component).*operation)(); }});
        return *this;
    }

    std::vector<FieldDescriptor>& fields() { return fields_; }
    std::vector<ActionDescriptor>& actions() { return actions_; }

private:
    std::vector<FieldDescriptor> fields_;
    std::vector<ActionDescriptor> actions_;
};

}  // namespace orchard::engine
