#include "app/AppComponents.h"

#include "app/DemoGreeter.h"
#include "engine/ComponentRegistry.h"
#include "game/RegisterGameComponents.h"

namespace orchard::app {

void registerAppComponents(engine::ComponentRegistry& registry) {
    game::registerGameComponents(registry);
    registry.add<DemoGreeter>("DemoGreeter");
}

}  // namespace orchard::app
