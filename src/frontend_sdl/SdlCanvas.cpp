/*
 * Turns quads in y-up screen pixels into SDL copies inside the letterboxed viewport. Sprites and
 * text each find their texture in their own cache and then meet in drawTexture, which does the
 * flipping of axes, mirroring and tinting. Sizes are read from the window's mapping at each call,
 * so a new layout takes effect at once.
 */
#include "frontend_sdl/SdlCanvas.h"

#include "frontend_sdl/SdlError.h"

#include <algorithm>
#include <cmath>

namespace orchard::sdl {

namespace {

// The clamp comes first because a value outside 0..255 would wrap in a Uint8; 0.5 gives 127.5,
// which rounds to 128.
Uint8 channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

SdlCanvas::SdlCanvas(SdlWindow& window, TextureCache& textures, TextRenderer& text)
    : window_(window), textures_(textures), text_(text) {}

float SdlCanvas::width() const { return static_cast<float>(window_.mapping().viewport().width); }
float SdlCanvas::height() const { return static_cast<float>(window_.mapping().viewport().height); }
float SdlCanvas::left() const { return static_cast<float>(window_.mapping().viewport().x); }
float SdlCanvas::top() const { return static_cast<float>(window_.mapping().viewport().y); }

void SdlCanvas::drawTexture(SDL_Texture* texture, const SpriteQuad& quad, const SDL_Rect* source) {
    if (quad.tint.a <= 0) return;
    // SDL keeps these modulations on the texture, which other draws share, so they are set before
    // each copy.
    checkSdl(SDL_SetTextureColorMod(texture, channel(quad.tint.r), channel(quad.tint.g), channel(quad.tint.b)),
             "SDL_SetTextureColorMod");
    checkSdl(SDL_SetTextureAlphaMod(texture, channel(quad.tint.a)), "SDL_SetTextureAlphaMod");
    const float w = std::abs(quad.width);
    const float h = std::abs(quad.height);
    // SDL wants the top-left corner. On a screen 960 high, a quad 40 high centred at y 100 starts
    // 960 - 100 - 20 = 840 pixels below the screen's top.
    const SDL_FRect target{left() + quad.centre.x - w / 2, top() + height() - quad.centre.y - h / 2, w, h};
    int flip = SDL_FLIP_NONE;
    // A negative size and a flip flag cancel each other out; either one alone mirrors.
    if (quad.flipX != (quad.width < 0)) flip |= SDL_FLIP_HORIZONTAL;
    if (quad.flipY != (quad.height < 0)) flip |= SDL_FLIP_VERTICAL;
    // SDL turns clockwise on a y-down screen; ours is counter-clockwise on y-up.
    checkSdl(SDL_RenderCopyExF(window_.renderer(), texture, source, &target, -static_cast<double>(quad.rotation),
                               nullptr, static_cast<SDL_RendererFlip>(flip)),
             "SDL_RenderCopyExF");
}

void SdlCanvas::drawSprite(std::string_view name, const SpriteQuad& quad) {
    // The sign only means mirroring, so the raster size is asked for without it.
    const PixelSize onScreen{rasterSide(std::abs(quad.width)), rasterSide(std::abs(quad.height))};
    if (const SpriteTexture* sprite = textures_.spriteTexture(name, onScreen))
        drawTexture(sprite->texture.get(), quad, &sprite->content);
}

void SdlCanvas::drawFullScreen(std::string_view name, float opacity) {
    SpriteQuad quad;
    quad.centre = {width() / 2, height() / 2};
    quad.width = width();
    quad.height = height();
    quad.tint.a = opacity;
    drawSprite(name, quad);
}

std::optional<SpriteQuad> SdlCanvas::textQuad(std::string_view utf8Text, int pixelSize, ScreenPoint anchor,
                                              engine::TextAlignment align, engine::Color tint) {
    const TextTexture* line = text_.textTexture(utf8Text, pixelSize);
    if (line == nullptr) return std::nullopt;
    const auto w = static_cast<float>(line->width);
    SpriteQuad quad;
    quad.width = w;
    quad.height = static_cast<float>(line->height);
    quad.tint = tint;
    const float offset = align == engine::TextAlignment::Left    ? w / 2
                         : align == engine::TextAlignment::Right ? -w / 2
                                                                 : 0;
    quad.centre = {anchor.x + offset, anchor.y};
    return quad;
}

void SdlCanvas::drawText(std::string_view utf8Text, int pixelSize, ScreenPoint anchor, engine::TextAlignment align,
                         engine::Color tint) {
    const std::optional<SpriteQuad> quad = textQuad(utf8Text, pixelSize, anchor, align, tint);
    // A quad exists only if the lookup found a line, and this second lookup relies on the same
    // text and size finding it again.
    if (quad) drawTexture(text_.textTexture(utf8Text, pixelSize)->texture.get(), *quad);
}

}  // namespace orchard::sdl
