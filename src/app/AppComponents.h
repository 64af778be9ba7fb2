#pragma once

namespace orchard::engine {
class ComponentRegistry;
}

namespace orchard::app {

/// Registers every component the app's scenes use beyond the engine's own and
/// its widgets: the game's components.
void registerAppComponents(engine::ComponentRegistry& registry);

}  // namespace orchard::app
