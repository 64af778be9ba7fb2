/*
 * Attaches the object to the physics world on waking and detaches it on destruction.
 */
#include "engine/Collider2D.h"

#include "engine/PhysicsWorld.h"

namespace orchard::engine {

void Collider2D::applySettings() {
    // Before waking, awake() will do the attaching.
    if (awoken()) physics().attach(gameObject());
}

void Collider2D::awake() { physics().attach(gameObject()); }
void Collider2D::onDestroy() { physics().detach(gameObject()); }

}  // namespace orchard::engine
