#include "headless/NullRenderBackend.h"

namespace orchard::headless {

void NullRenderBackend::beginFrame(const engine::Camera&) { building_ = Frame{}; }

void NullRenderBackend::drawSprite(const engine::SpriteInstance& sprite) {
    building_.sprites.push_back(
        SpriteCall{std::string(sprite.sprite), sprite.world, sprite.color, sprite.flipX, sprite.flipY, sprite.sortingOrder});
}

void NullRenderBackend::drawText(const engine::TextInstance& text) {
    building_.texts.push_back(TextCall{std::string(text.text), text.world, text.color, text.sortingOrder});
}

void NullRenderBackend::drawScreenTexture(std::string_view sprite, const engine::ScreenRect& rect,
                                          const engine::Color& color, int depth) {
    building_.screenTextures.push_back(ScreenTextureCall{std::string(sprite), rect, color, depth});
}

void NullRenderBackend::present() {
    last_ = std::move(building_);
    building_ = Frame{};
    ++presentCount_;
}

}  // namespace orchard::headless
