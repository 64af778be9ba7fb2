#include "frontend_sdl/SdlRenderBackend.h"

#include "engine/Camera.h"
#include "frontend_sdl/FontFile.h"
#include "frontend_sdl/Screenshot.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace orchard::sdl {

namespace {

// The screen behind every scene, and the bars around it.
constexpr Rgba kBackground{33, 41, 56, 255};
constexpr Rgba kBars{0, 0, 0, 255};

// A world matrix taken apart into what SDL can draw: turn, then scale along the
// turned axes. A mirroring matrix gets a negative y scale.
struct Placement {
    engine::Vec2 centre;
    float rotation = 0;  // degrees, counter-clockwise
    float scaleX = 1;
    float scaleY = 1;
};

Placement decompose(const engine::WorldMatrix& m) {
    Placement placement;
    placement.centre = {m.tx, m.ty};
    placement.scaleX = std::hypot(m.a, m.b);
    placement.scaleY = std::hypot(m.c, m.d);
    if (m.a * m.d - m.b * m.c < 0) placement.scaleY = -placement.scaleY;
    placement.rotation = engine::radiansToDegrees(std::atan2(m.b, m.a));
    return placement;
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SdlWindow& window, const std::filesystem::path& spritesDir)
    : window_(window),
      textures_(window.renderer(), spritesDir),
      text_(window.renderer(), findDejaVuSans()),
      canvas_(window, textures_, text_) {}

void SdlRenderBackend::provideSprite(std::string_view name, std::string_view svg) { textures_.provide(name, svg); }

void SdlRenderBackend::beginFrame(const engine::Camera& camera) {
    camera_ = &camera;
    pixelsPerUnit_ = 1.0f / camera.unitsPerPixel();
    textures_.setPixelsPerUnit(pixelsPerUnit_);
    window_.beginFrame(kBars, kBackground);
}

void SdlRenderBackend::drawSprite(const engine::SpriteInstance& sprite) {
    const SpriteTexture* texture = textures_.get(sprite.sprite);
    if (texture == nullptr || camera_ == nullptr) return;
    const Placement placement = decompose(sprite.world);
    const engine::Vec2 centre = camera_->worldToScreen(placement.centre);
    SpriteQuad quad;
    quad.centre = {centre.x, centre.y};
    quad.width = texture->width * placement.scaleX * pixelsPerUnit_;
    quad.height = texture->height * placement.scaleY * pixelsPerUnit_;
    quad.rotation = placement.rotation;
    quad.flipX = sprite.flipX;
    quad.flipY = sprite.flipY;
    quad.tint = sprite.color;
    canvas_.drawSprite(sprite.sprite, quad);
}

void SdlRenderBackend::drawText(const engine::TextInstance& text) {
    if (camera_ == nullptr || text.text.empty()) return;
    const Placement placement = decompose(text.world);
    const float lineHeight = text.lineHeight * std::abs(placement.scaleY) * pixelsPerUnit_;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(lineHeight)));
    const TextAlign align = text.alignment == engine::TextAlignment::Left    ? TextAlign::Left
                            : text.alignment == engine::TextAlignment::Right ? TextAlign::Right
                                                                             : TextAlign::Centre;
    // A block of several lines is centred on the anchor as a whole.
    const auto lineCount = static_cast<float>(std::count(text.text.begin(), text.text.end(), '\n') + 1);
    const engine::Vec2 anchor = camera_->worldToScreen(placement.centre);
    float y = anchor.y + (lineCount - 1) * lineHeight / 2;
    std::string_view rest = text.text;
    while (true) {
        const std::size_t end = rest.find('\n');
        canvas_.drawText(rest.substr(0, end), pixelSize, {anchor.x, y}, align, text.color);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
        y -= lineHeight;
    }
}

void SdlRenderBackend::drawScreenTexture(std::string_view sprite, const engine::ScreenRect& rect,
                                         const engine::Color& color, int) {
    // The engine hands these over already ordered by depth.
    SpriteQuad quad;
    quad.centre = {rect.x + rect.width / 2, rect.y + rect.height / 2};
    quad.width = rect.width;
    quad.height = rect.height;
    quad.tint = color;
    canvas_.drawSprite(sprite, quad);
}

void SdlRenderBackend::present() {
    if (!screenshotFile_.empty()) {
        saveScreenshot(window_.renderer(), screenshotFile_);
        screenshotFile_.clear();
    }
    window_.present();
    text_.endFrame();
    camera_ = nullptr;
    ++presentCount_;
}

}  // namespace orchard::sdl
