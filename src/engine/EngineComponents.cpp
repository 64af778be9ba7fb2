/*
 * Fills a component registry with the engine's built-in component types, each under a fixed name.
 */
#include "engine/EngineComponents.h"

#include "engine/AudioSource.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/NoticePlace.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"

namespace orchard::engine {

void registerEngineComponents(ComponentRegistry& registry) {
    // Scene files refer to the string, not the class, so renaming a class must leave its string
    // unchanged.
    registry.add<Rigidbody2D>("Rigidbody2D");
    registry.add<CircleCollider2D>("CircleCollider2D");
    registry.add<BoxCollider2D>("BoxCollider2D");
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<AudioSource>("AudioSource");
    registry.add<NoticePlace>("NoticePlace");
}

}  // namespace orchard::engine
