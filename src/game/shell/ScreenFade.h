#pragma once
// The fade overlay: a texture over the whole screen whose opacity moves
// towards 0 (fading in, the scene appears) or 1 (fading out, the texture
// covers the scene) on every immediate-mode drawing pass. Every scene load
// turns it towards fading in, so a scene holding one opens from the texture.

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/Sprite.h"

namespace orchard::game {

class ScreenFade : public engine::Component {
public:
    /// The image drawn over the whole screen.
    engine::Sprite texture;
    /// Change of opacity per second.
    float fadeSpeed = 0.5f;
    /// Draw depth in the immediate-mode pass; lower is drawn above, so the
    /// default covers everything else.
    int drawDepth = -1000;
    /// Current opacity, 0 transparent to 1 opaque; a new overlay starts opaque.
    float opacity = 1.0f;
    /// -1 fades in (the overlay vanishes), +1 fades out (it covers the screen).
    int direction = -1;

    static void describe(engine::FieldList<ScreenFade>& fields) {
        fields.field("fadeOutTexture", &ScreenFade::texture)
            .field("fadeSpeed", &ScreenFade::fadeSpeed)
            .field("drawDept", &ScreenFade::drawDepth);
    }

    /// Turns the fade towards `towards` from the current opacity (no jump)
    /// and returns `fadeSpeed`, which callers wait as a number of seconds.
    float beginFade(int towards);

    /// Advances `opacity` by the frame's elapsed time and draws the texture with it.
    void onDraw(engine::DrawContext& context) override;
    /// Turns the fade towards fading in (`direction` −1) after every scene load.
    void onSceneLoaded() override;
};

}  // namespace orchard::game
