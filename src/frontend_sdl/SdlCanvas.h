#pragma once
// Drawing on the game's screen in its own terms: positions in screen pixels
// with the origin at the bottom left, rotations counter-clockwise in degrees,
// colours with opacity. It turns them into SDL's top-left, clockwise calls
// inside the letterboxed viewport.

#include "engine/Math.h"
#include "engine/RenderBackend.h"
#include "frontend_sdl/ScreenMapping.h"
#include "frontend_sdl/SdlWindow.h"
#include "frontend_sdl/TextRenderer.h"
#include "frontend_sdl/TextureCache.h"

#include <optional>
#include <string_view>

namespace orchard::sdl {

/// One sprite on the screen. Size in pixels; a negative width or height mirrors it.
struct SpriteQuad {
    ScreenPoint centre;
    float width = 0;
    float height = 0;
    /// Counter-clockwise, degrees.
    float rotation = 0;
    bool flipX = false;
    bool flipY = false;
    /// Multiplies the image; alpha is the opacity.
    engine::Color tint;
};

class SdlCanvas {
public:
    /// All three must outlive the canvas.
    SdlCanvas(SdlWindow& window, TextureCache& textures, TextRenderer& text);

    /// Screen size in pixels (the letterboxed viewport).
    float width() const;
    float height() const;

    /// Draws sprite `name` into `quad`; nothing for a sprite that cannot be loaded.
    void drawSprite(std::string_view name, const SpriteQuad& quad);
    /// Stretches sprite `name` over the whole screen at `opacity` (0..1).
    void drawFullScreen(std::string_view name, float opacity);
    /// Where one line of text goes: its vertical middle at `anchor.y`; none for
    /// an empty text.
    std::optional<SpriteQuad> textQuad(std::string_view utf8Text, int pixelSize, ScreenPoint anchor,
                                       engine::TextAlignment align, engine::Color tint);
    /// Draws one line of text with its vertical middle at `anchor.y`.
    void drawText(std::string_view utf8Text, int pixelSize, ScreenPoint anchor, engine::TextAlignment align,
                  engine::Color tint);

private:
    /// Where the screen starts in the drawable (the bars' width and height).
    float left() const;
    float top() const;
    /// Draws `source` of `texture` (all of it when null) over `quad`.
    void drawTexture(SDL_Texture* texture, const SpriteQuad& quad, const SDL_Rect* source = nullptr);

    SdlWindow& window_;
    TextureCache& textures_;
    TextRenderer& text_;
};

}  // namespace orchard::sdl
