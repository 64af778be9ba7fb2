/*
 * Turns raw pointer input into calls on a TouchButtonScreen. One step handles press, then release,
 * then either the held or the idle branch, with held, pressTaken and pressedName carrying the
 * press from frame to frame. Because release clears held first, a lift that fires released() is
 * followed by hidePressed() in the same step, except in the Welcome variant.
 */
#include "game/screens/TouchButtons.h"

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PhysicsWorld.h"

namespace orchard::game {

engine::GameObject* TouchButtons::objectUnder(engine::Component& owner, engine::Vec2 pos) {
    return owner.physics().overlapPoint(owner.camera().screenToWorld(pos));
}

void TouchButtons::step(engine::Component& owner, TouchButtonScreen& screen) {
    const engine::Input& pointer = owner.input();
    const engine::Vec2 position = pointer.pointerPosition();

    if (pointer.pointerWentDown()) held = true;

    if (pointer.pointerWentUp()) {
        held = false;
        pressTaken = false;
        engine::GameObject* hit = objectUnder(owner, position);
        // A press on "retry" that is lifted over "next", or over nothing, runs no action.
        if (hit != nullptr && hit->name() == pressedName) screen.released(*hit);
    }

    if (held) {
        if (variant_ == TouchButtonVariant::LevelSelect) {
            if (!pressTaken) {
                if (engine::GameObject* hit = objectUnder(owner, position)) pressedName = hit->name();
                // Set even when the press hit nothing, so a finger sliding onto a button later
                // does not become a press on it.
                pressTaken = true;
            }
            // The level select's pressed look follows the finger.
            if (engine::GameObject* hit = objectUnder(owner, position)) screen.showPressed(hit->name());
        } else {
            if (!pressTaken) {
                if (engine::GameObject* hit = objectUnder(owner, position)) {
                    // A copy: showPressed may rename or remove the object.
                    const std::string name = hit->name();
                    screen.showPressed(name);
                    pressedName = name;
                }
            }
            pressTaken = true;
        }
    } else if (variant_ != TouchButtonVariant::Welcome) {
        screen.hidePressed();
    }
}

}  // namespace orchard::game
