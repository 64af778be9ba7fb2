/*
 * Resolves a handle at call time and switches its object's active state.
 */
#include "game/looks/Shown.h"

#include "engine/GameObject.h"

namespace orchard::game {

void setShown(const engine::ObjectHandle& look, bool shown) {
    if (engine::GameObject* object = look.get()) object->setActive(shown);
}

}  // namespace orchard::game
