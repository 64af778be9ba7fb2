#pragma once
// Whether the pointer is over a widget: a rectangle of `size` (in the object's
// local units) centred on the object, turned and scaled with it.

#include "engine/Math.h"

namespace orchard::engine {
class Camera;
class GameObject;
}  // namespace orchard::engine

namespace orchard::engine::ui {

/// True when `screenPoint` (pixels, origin bottom left) seen through `camera`
/// falls inside the rectangle; edges count as inside.
bool pointerOver(const GameObject& object, Vec2 size, const Camera& camera, Vec2 screenPoint);

}  // namespace orchard::engine::ui
