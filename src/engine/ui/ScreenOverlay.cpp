/*
 * Draws a single screen-sized textured rectangle, for the component or for any caller with its own
 * texture.
 */
#include "engine/ui/ScreenOverlay.h"

#include "engine/DrawContext.h"

namespace orchard::engine::ui {

void drawOverScreen(DrawContext& context, const Sprite& texture, const Color& color, int depth) {
    if (texture.empty() || color.a <= 0) return;
    // Taken from the context at each draw, so no stale size is kept.
    const ScreenRect screen{0, 0, static_cast<float>(context.screenWidth()),
                            static_cast<float>(context.screenHeight())};
    context.drawTexture(texture, screen, color, depth);
}

void ScreenOverlay::onDraw(DrawContext& context) { drawOverScreen(context, texture, color, drawDepth); }

}  // namespace orchard::engine::ui
