#pragma once
// A texture stretched over the whole screen in the immediate-mode pass, with an
// opacity and a draw depth (lower depth is drawn above higher). Scenes use it
// for veils and still overlays; what changes its opacity is up to them.

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace orchard::engine::ui {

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
