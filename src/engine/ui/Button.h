#pragma once
// A clickable button: a press and a release both inside its area call one named
// action of a component, bound in the scene file:
//
//     {"type": "Button", "fields": {"size": [3, 1],
//       "target": {"object": "Canvas/Greeter"}, "component": "DemoGreeter", "action": "Greet"}}
//
// The action is looked up through the component registry when clicked, so a
// target that has gone by then is simply not called. While pressed, the
// object's SpriteRenderer is tinted with `pressedTint`.

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/Math.h"
#include "engine/ObjectHandle.h"

#include <string>

namespace orchard::engine {
class SpriteRenderer;
}

namespace orchard::engine::ui {

class Button : public Component {
public:
    /// The click area in the object's local units, centred on the object.
    Vec2 size{2.0f, 1.0f};
    /// The object whose component is called.
    ObjectHandle target;
    /// Registered type name of the called component; empty: the first
    /// component of `target` that has `action`.
    std::string component;
    /// Name of the action (see FieldList::action).
    std::string action;
    /// Multiplies the sprite's colour while the button is held.
    Color pressedTint{0.8f, 0.8f, 0.8f, 1.0f};
    /// False: presses are ignored (a choice already made, say).
    bool interactable = true;

    static void describe(FieldList<Button>& fields) {
        fields.field("size", &Button::size)
            .field("target", &Button::target)
            .field("component", &Button::component)
            .field("action", &Button::action)
            .field("pressedTint", &Button::pressedTint)
            .field("interactable", &Button::interactable);
    }

    /// Calls the bound action now. Returns false (and logs once) when the
    /// binding does not resolve.
    bool click();
    bool pressed() const { return pressed_; }

    void update() override;

private:
    void setPressedLook(bool pressed);

    bool pressed_ = false;
    bool reportedUnbound_ = false;
    Color releasedColor_;
};

}  // namespace orchard::engine::ui
