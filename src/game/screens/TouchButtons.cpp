#include "game/screens/TouchButtons.h"

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PhysicsWorld.h"

namespace orchard::game {

engine::GameObject* TouchButtons::checkTouch(engine::Component& owner, engine::Vec2 pos) {
    return owner.physics().overlapPoint(owner.camera().screenToWorld(pos));
}

void TouchButtons::step(engine::Component& owner, TouchButtonScreen& screen) {
    const engine::Input& pointer = owner.input();
    const engine::Vec2 position = pointer.pointerPosition();

    if (pointer.pointerWentDown()) isHold = true;

    if (pointer.pointerWentUp()) {
        isHold = false;
        select = false;
        engine::GameObject* hit = checkTouch(owner, position);
        if (hit != nullptr && hit->name() == nameObj) screen.released(*hit);
    }

    if (isHold) {
        if (variant_ == TouchButtonVariant::LevelSelect) {
            if (!select) {
                if (engine::GameObject* hit = checkTouch(owner, position)) nameObj = hit->name();
                select = true;
            }
            // The level select's pressed look follows the finger.
            if (engine::GameObject* hit = checkTouch(owner, position)) screen.holdeffect(hit->name());
        } else {
            if (!select) {
                if (engine::GameObject* hit = checkTouch(owner, position)) {
                    // A copy: holdeffect may rename or remove the object.
                    const std::string name = hit->name();
                    screen.holdeffect(name);
                    nameObj = name;
                }
            }
            select = true;
        }
    } else if (variant_ != TouchButtonVariant::Welcome) {
        screen.unSelect();
    }
}

}  // namespace orchard::game
