#include "app/AppComponents.h"

#include "app/DemoGreeter.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/WidgetComponents.h"
#include "game/RegisterGameComponents.h"

namespace orchard::app {

void registerAppComponents(engine::ComponentRegistry& registry) {
    engine::ui::registerWidgetComponents(registry);
    registry.add<DemoGreeter>("DemoGreeter");
    game::registerGameComponents(registry);
}

}  // namespace orchard::app
