/*
 * Holds the values a sprite is drawn with as public members and ties them to field names, so
 * described fields and render share the same storage.
 */
#pragma once

#include "engine/FieldList.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace orchard::engine {

/// Draws one sprite at its object's world placement.
class SpriteRenderer : public Renderer {
public:
    Sprite sprite;
    /// Tint, opacity included.
    Color color;
    bool flipX = false;
    bool flipY = false;

    // sortingOrder is not declared here; it is inherited through Renderer.
    static void describe(FieldList<SpriteRenderer>& fields) {
        fields.field("sprite", &SpriteRenderer::sprite)
            .field("color", &SpriteRenderer::color)
            .field("sortingOrder", &SpriteRenderer::sortingOrder)
            .field("flipX", &SpriteRenderer::flipX)
            .field("flipY", &SpriteRenderer::flipY);
    }

    void render(RenderBackend& backend) const override;
};

}  // namespace orchard::engine
