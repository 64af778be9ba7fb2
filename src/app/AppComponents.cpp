/*
 * Passes the app's component registration on to the game, using the caller's registry.
 */
#include "app/AppComponents.h"

#include "engine/ComponentRegistry.h"
#include "game/RegisterGameComponents.h"

namespace orchard::app {

void registerAppComponents(engine::ComponentRegistry& registry) { game::registerGameComponents(registry); }

}  // namespace orchard::app
