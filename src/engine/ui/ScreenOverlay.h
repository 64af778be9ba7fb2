#pragma once
// A texture stretched over the whole screen in the immediate-mode pass, with an
// opacity and a draw depth (lower depth is drawn above higher). Scenes use it
// for veils and still overlays; what changes its opacity is up to them.
// drawOverScreen is the same drawing for components that keep their own
// texture and opacity (a fade, for instance).

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace orchard::engine::ui {

/// Queues `texture` stretched over the whole screen (0, 0, width, height in
/// pixels) tinted by `color`, at `depth`. Draws nothing for an empty texture
/// or a fully transparent colour.
void drawOverScreen(DrawContext& context, const Sprite& texture, const Color& color, int depth);

class ScreenOverlay : public Component {
public:
    Sprite texture;
    /// Tint; its alpha is the overlay's opacity (0 transparent to 1 opaque).
    Color color;
    int drawDepth = 0;

    static void describe(FieldList<ScreenOverlay>& fields) {
        fields.field("texture", &ScreenOverlay::texture)
            .field("color", &ScreenOverlay::color)
            .field("drawDepth", &ScreenOverlay::drawDepth);
    }

    void onDraw(DrawContext& context) override;
};

}  // namespace orchard::engine::ui
