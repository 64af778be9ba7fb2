#pragma once
// The one place that names the game's components for scene files.

namespace orchard::engine {
class ComponentRegistry;
}

namespace orchard::game {

/// Registers every component of the game under its scene name. Call once per
/// registry, after the engine's own components and its widgets (the front
/// ends register those).
void registerGameComponents(engine::ComponentRegistry& registry);

}  // namespace orchard::game
