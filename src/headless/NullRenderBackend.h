#pragma once
// A render backend that draws nothing and records what it was asked to draw in
// the last complete frame, so tests can read it.

#include <map>
#include <string>
#include <vector>

#include "engine/RenderBackend.h"

namespace orchard::headless {

class NullRenderBackend : public engine::RenderBackend {
public:
    struct SpriteCall {
        std::string sprite;
        engine::WorldMatrix world;
        engine::Color color;
        bool flipX = false;
        bool flipY = false;
        int sortingOrder = 0;
        /// Place among all calls of the frame, from 0: what was drawn above what.
        int order = 0;
    };
    struct TextCall {
        std::string text;
        engine::WorldMatrix world;
        engine::Color color;
        int sortingOrder = 0;
        int order = 0;
    };
    struct ScreenTextureCall {
        std::string sprite;
        engine::ScreenRect rect;
        engine::Color color;
        int depth = 0;
        int order = 0;
    };
    /// The calls of the last presented frame, in call order.
    struct Frame {
        std::vector<SpriteCall> sprites;
        std::vector<TextCall> texts;
        std::vector<ScreenTextureCall> screenTextures;
        /// Calls of every kind so far.
        int calls = 0;
    };

    void beginFrame(const engine::Camera& camera) override;
    void drawSprite(const engine::SpriteInstance& sprite) override;
    void drawText(const engine::TextInstance& text) override;
    void drawScreenTexture(std::string_view sprite, const engine::ScreenRect& rect, const engine::Color& color,
                           int depth) override;
    void provideSprite(std::string_view name, std::string_view svg) override;
    void present() override;

    const Frame& lastFrame() const { return last_; }
    /// Sprites made from SVG text at run time: name to the latest text.
    const std::map<std::string, std::string, std::less<>>& providedSprites() const { return provided_; }
    int presentCount() const { return presentCount_; }

private:
    Frame building_;
    Frame last_;
    std::map<std::string, std::string, std::less<>> provided_;
    int presentCount_ = 0;
};

}  // namespace orchard::headless
