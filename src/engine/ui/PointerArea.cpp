/*
 * Maps the screen point into the object's local space, where even a turned or scaled rectangle is
 * axis-aligned and two comparisons suffice.
 */
#include "engine/ui/PointerArea.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"

#include <cmath>

namespace orchard::engine::ui {

bool pointerOver(const GameObject& object, Vec2 size, const Camera& camera, Vec2 screenPoint) {
    const Vec2 local = object.worldMatrix().inverse().apply(camera.screenToWorld(screenPoint));
    return std::abs(local.x) <= size.x / 2 && std::abs(local.y) <= size.y / 2;
}

}  // namespace orchard::engine::ui
