#include "headless/NullRenderBackend.h"

#include <utility>

namespace orchard::headless {

namespace {

/// Empties the frame but keeps its storage, so recording allocates nothing
/// once frames have reached their usual size.
void clear(NullRenderBackend::Frame& frame) {
    frame.sprites.clear();
    frame.texts.clear();
    frame.screenTextures.clear();
    frame.calls = 0;
}

}  // namespace

void NullRenderBackend::beginFrame(const engine::Camera&) { clear(building_); }

void NullRenderBackend::drawSprite(const engine::SpriteInstance& sprite) {
    // Moved in, not copied: a frame records a call for every sprite it draws.
    building_.sprites.push_back(SpriteCall{std::string(sprite.sprite), sprite.world, sprite.color, sprite.flipX,
                                           sprite.flipY, sprite.sortingOrder, building_.calls++});
}

void NullRenderBackend::drawText(const engine::TextInstance& text) {
    building_.texts.push_back(
        TextCall{std::string(text.text), text.world, text.color, text.sortingOrder, building_.calls++});
}

void NullRenderBackend::drawScreenTexture(std::string_view sprite, const engine::ScreenRect& rect,
                                          const engine::Color& color, int depth) {
    building_.screenTextures.push_back(ScreenTextureCall{std::string(sprite), rect, color, depth, building_.calls++});
}

void NullRenderBackend::provideSprite(std::string_view name, std::string_view svg) {
    provided_.insert_or_assign(std::string(name), std::string(svg));
}

void NullRenderBackend::present() {
    std::swap(last_, building_);
    clear(building_);
    ++presentCount_;
}

}  // namespace orchard::headless
