#pragma once
// The one place that names the game's components for scene files.

namespace orchard::engine {
class ComponentRegistry;
}

namespace orchard::game {

/// Registers every component of the game under its scene name, and the
/// engine's widgets that the game's scenes use (unless registered already).
/// Call once per registry, after the engine's own components.
void registerGameComponents(engine::ComponentRegistry& registry);

}  // namespace orchard::game
