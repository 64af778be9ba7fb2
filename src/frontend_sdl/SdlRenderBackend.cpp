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

void SdlRenderBackend::beginFrame(const engine::Camera& camera) {
    camera_ = &camera;
    pixelsPerUnit_ = 1.0f / camera.unitsPerPixel();
    const float rasterisedAt = textures_.pixelsPerUnit();
    textures_.setPixelsPerUnit(pixelsPerUnit_);
    if (textures_.pixelsPerUnit() != rasterisedAt) redrawNeeded_ = true;
    calls_.clear();
    drawing_ = false;
    if (redrawNeeded_ || !screenshotFile_.empty()) startDrawing();
}

void SdlRenderBackend::record(DrawCall call) {
    calls_.push_back(std::move(call));
    if (drawing_) {
        perform(calls_.back());
        return;
    }
    const std::size_t index = calls_.size() - 1;
    if (index >= shown_.size() || !sameOnScreen(shown_[index], calls_.back())) startDrawing();
}

bool SdlRenderBackend::sameOnScreen(const DrawCall& a, const DrawCall& b) {
    const auto pixel = [](float value) { return std::lround(value); };
    const auto tenthDegree = [](float degrees) { return std::lround(degrees * 10); };
    const auto channel = [](float value) { return std::lround(std::clamp(value, 0.0f, 1.0f) * 255); };
    const SpriteQuad& p = a.quad;
    const SpriteQuad& q = b.quad;
    return a.isText == b.isText && a.name == b.name && a.pixelSize == b.pixelSize && a.align == b.align &&
           pixel(p.centre.x) == pixel(q.centre.x) && pixel(p.centre.y) == pixel(q.centre.y) &&
           pixel(p.width) == pixel(q.width) && pixel(p.height) == pixel(q.height) &&
           tenthDegree(p.rotation) == tenthDegree(q.rotation) && p.flipX == q.flipX && p.flipY == q.flipY &&
           channel(p.tint.r) == channel(q.tint.r) && channel(p.tint.g) == channel(q.tint.g) &&
           channel(p.tint.b) == channel(q.tint.b) && channel(p.tint.a) == channel(q.tint.a);
}

void SdlRenderBackend::startDrawing() {
    drawing_ = true;
    window_.beginFrame(kBars, kBackground);
    for (const DrawCall& call : calls_) perform(call);
}

void SdlRenderBackend::perform(const DrawCall& call) {
    if (call.isText) {
        canvas_.drawText(call.name, call.pixelSize, call.quad.centre, call.align, call.quad.tint);
    } else {
        canvas_.drawSprite(call.name, call.quad);
    }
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
    record({.name = std::string(sprite.sprite), .quad = quad});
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
        SpriteQuad at;
        at.centre = {anchor.x, y};
        at.tint = text.color;
        record({.isText = true, .name = std::string(rest.substr(0, end)), .quad = at, .pixelSize = pixelSize, .align = align});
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
    record({.name = std::string(sprite), .quad = quad});
}

void SdlRenderBackend::present() {
    ++presentCount_;
    camera_ = nullptr;
    if (!drawing_ && (calls_.size() != shown_.size() || !screenshotFile_.empty())) startDrawing();
    if (!drawing_) return;  // the same picture is on screen already
    if (!screenshotFile_.empty()) {
        saveScreenshot(window_.renderer(), screenshotFile_);
        screenshotFile_.clear();
    }
    window_.present();
    text_.endFrame();
    textures_.endFrame();
    shown_.swap(calls_);
    redrawNeeded_ = false;
    drawing_ = false;
    ++drawnCount_;
}

}  // namespace orchard::sdl
