/*
 * Turns a press and a release over the same area into one call of a named action. Each frame
 * update() follows the pointer and keeps pressed_ and the sprite's tint in step; a release inside
 * leads to click(), which looks the binding up afresh and so holds no pointer to the called
 * component.
 */
#include "engine/ui/Button.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/PointerArea.h"
#include "platform/Log.h"

namespace orchard::engine::ui {

namespace {

const ActionDescriptor* findBinding(GameObject& target, const std::string& componentName, const std::string& actionName,
                                    Component*& owner) {
    for (const auto& candidate : target.components()) {
        const ComponentType* type = candidate->type();
        // Components of unregistered types are passed over, and a name match that lacks the action
        // does not end the search.
        if (type == nullptr || (!componentName.empty() && type->name != componentName)) continue;
        if (const ActionDescriptor* found = type->findAction(actionName)) {
            owner = candidate.get();
            return found;
        }
    }
    return nullptr;
}

}  // namespace

bool Button::click() {
    GameObject* object = target.get();
    Component* owner = nullptr;
    const ActionDescriptor* found = object != nullptr ? findBinding(*object, component, action, owner) : nullptr;
    if (found == nullptr) {
        if (!reportedUnbound_) {
            reportedUnbound_ = true;
            platform::logWarning("button \"" + gameObject().name() + "\": no action \"" + action +
                                 "\" on component \"" + component + "\" of " +
                                 (object != nullptr ? "\"" + object->name() + "\"" : "a missing object"));
        }
        return false;
    }
    found->invoke(*owner);
    return true;
}

void Button::setPressedLook(bool pressed) {
    auto* sprite = gameObject().getComponent<SpriteRenderer>();
    if (sprite == nullptr) return;
    if (pressed) {
        // Kept before tinting because the release restores this copy; dividing the tint out again
        // would fail for a zero channel. Red 0.5 under the default tint shows as 0.4.
        releasedColor_ = sprite->color;
        sprite->color = {releasedColor_.r * pressedTint.r, releasedColor_.g * pressedTint.g,
                         releasedColor_.b * pressedTint.b, releasedColor_.a * pressedTint.a};
    } else {
        sprite->color = releasedColor_;
    }
}

void Button::update() {
    if (!interactable) {
        if (pressed_) setPressedLook(false);
        pressed_ = false;
        return;
    }
    const Vec2 pointer = input().pointerPosition();
    if (input().pointerWentDown() && !pressed_ && pointerOver(gameObject(), size, camera(), pointer)) {
        pressed_ = true;
        setPressedLook(true);
    }
    // Not an else branch, so a press and a release reported in the same frame still make a click.
    // The button is fully released before click() runs, so the action finds pressed() false.
    if (input().pointerWentUp() && pressed_) {
        pressed_ = false;
        setPressedLook(false);
        if (pointerOver(gameObject(), size, camera(), pointer)) click();
    }
}

}  // namespace orchard::engine::ui
