#pragma once

namespace orchard::engine {

class ComponentRegistry;

/// Registers our engine's own components under the names scene files use:
/// "Rigidbody2D", "CircleCollider2D", "BoxCollider2D", "SpriteRenderer",
/// "AudioSource". The Engine calls it when it is made.
void registerEngineComponents(ComponentRegistry& registry);

}  // namespace orchard::engine
