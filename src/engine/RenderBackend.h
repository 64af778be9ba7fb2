#pragma once
// What our engine asks of a drawing front end. The SDL2 front end draws with
// it; the headless front end records the calls. The engine calls, once per
// frame: beginFrame, drawSprite/drawText in back-to-front order, then
// drawScreenTexture for the immediate-mode pass in back-to-front order, then
// the overlays and the notices above everything (Toasts), then present.

#include <algorithm>
#include <string_view>

#include "engine/Math.h"
#include "engine/Transform.h"

namespace orchard::engine {

class Camera;

/// One sprite to draw: the image's centre sits at the world matrix's origin and
/// its size in world units is the image's size as the front end defines it,
/// mapped by the matrix.
struct SpriteInstance {
    std::string_view sprite;
    WorldMatrix world;
    /// Tint multiplied with the image, opacity included.
    Color color;
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
};

/// Where a text's anchor point sits on its box.
enum class TextAlignment { Left, Center, Right };

/// One line (or block) of text in the world.
struct TextInstance {
    std::string_view text;
    WorldMatrix world;
    /// Height of one line in world units.
    float lineHeight = 0.5f;
    Color color;
    TextAlignment alignment = TextAlignment::Center;
    int sortingOrder = 0;
};

/// A rectangle in screen pixels, origin at the bottom left.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// Starts a frame seen through `camera` (clears the screen).
    virtual void beginFrame(const Camera& camera) = 0;
    virtual void drawSprite(const SpriteInstance& sprite) = 0;
    virtual void drawText(const TextInstance& text) = 0;
    /// A texture stretched over `rect`, tinted by `color`; `depth` as given by
    /// the component (lower depth is drawn above higher).
    virtual void drawScreenTexture(std::string_view sprite, const ScreenRect& rect, const Color& color, int depth) = 0;
    /// Makes sprite `name` from SVG text given at run time (an ad's downloaded
    /// image) rather than from the sprites folder; replaces an earlier one of
    /// that name. Frame thread, outside a frame's drawing.
    virtual void provideSprite(std::string_view name, std::string_view svg) = 0;
    /// Width in pixels of one line of UTF-8 `text` drawn at `pixelSize` (line
    /// height in pixels), for laying text out before it is drawn. The default,
    /// for front ends that draw no text, is a generous guess of 0.7 of the
    /// line height per character (wider than the average of our typeface).
    virtual float textWidth(std::string_view text, int pixelSize) {
        const auto characters = std::count_if(text.begin(), text.end(),
                                              [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
        return 0.7f * static_cast<float>(pixelSize) * static_cast<float>(characters);
    }
    /// Shows the frame.
    virtual void present() = 0;
};

}  // namespace orchard::engine
