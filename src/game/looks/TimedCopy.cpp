/*
 * Instantiates a copy in the template's own world and hands it straight to that world's delayed
 * destroy, so callers have no copy to track.
 */
#include "game/looks/TimedCopy.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace orchard::game {

void spawnTimedCopy(const engine::GameObject* original, float lifetimeSeconds) {
    if (original == nullptr) return;
    engine::World& world = original->world();
    world.destroy(world.instantiate(*original), lifetimeSeconds);
}

void spawnTimedCopy(const engine::ObjectHandle& original, float lifetimeSeconds) {
    spawnTimedCopy(original.get(), lifetimeSeconds);
}

}  // namespace orchard::game
