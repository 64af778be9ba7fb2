#pragma once
// The immediate-mode drawing pass: components draw full-screen (or any screen
// rectangle) textures with an opacity and a draw depth. Calls are collected
// during the pass and issued after it, lower depth above higher depth (equal
// depths in call order).

#include <string>
#include <vector>

#include "engine/RenderBackend.h"
#include "engine/Sprite.h"

namespace orchard::engine {

class DrawContext {
public:
    DrawContext(int screenWidth, int screenHeight) : screenWidth_(screenWidth), screenHeight_(screenHeight) {}

    /// Queues `sprite` stretched over `rect` (pixels, origin bottom left),
    /// tinted by `color` (opacity included), at draw depth `depth`.
    void drawTexture(const Sprite& sprite, const ScreenRect& rect, const Color& color, int depth);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    /// Issues the queued textures to `backend` back to front, then forgets them.
    void flush(RenderBackend& backend);

private:
    struct Queued {
        std::string sprite;
        ScreenRect rect;
        Color color;
        int depth = 0;
    };
    int screenWidth_;
    int screenHeight_;
    std::vector<Queued> queued_;
};

}  // namespace orchard::engine
