/*
 * Submits one sprite instance built from the component's current fields and its object's world
 * matrix, or nothing when no sprite is set.
 */
#include "engine/SpriteRenderer.h"

#include "engine/GameObject.h"
#include "engine/RenderBackend.h"

namespace orchard::engine {

void SpriteRenderer::render(RenderBackend& backend) const {
    if (sprite.empty()) return;
    backend.drawSprite(SpriteInstance{sprite.name, gameObject().worldMatrix(), color, flipX, flipY, sortingOrder});
}

}  // namespace orchard::engine
