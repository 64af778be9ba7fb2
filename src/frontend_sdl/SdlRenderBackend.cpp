/*
 * Turns the engine's sprites and texts into a list of draw calls in screen pixels and redraws only
 * where that list differs from the one last shown. When beginFrame finds that a whole redraw is
 * needed, each call is drawn as it is recorded; otherwise present() compares the lists, clips the
 * window to the changed region and replays the calls. World sprites and text need the camera,
 * which is held only from beginFrame to present(). Recorded calls become the shown list only when
 * a picture is really presented.
 */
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

// Scales are the lengths of the matrix's two axes. With a=0, b=2, c=-3, d=0 they are 2 and 3, the
// determinant is 6 and the turn is atan2(2, 0) = 90 degrees. A negative determinant means
// mirroring, which is put on y alone. Shear has no place in the result and is lost.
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

// The canvas keeps references to both caches, which therefore have to live as long as it does.
SdlRenderBackend::SdlRenderBackend(SdlWindow& window, const std::filesystem::path& spritesDir)
    : window_(window),
      textures_(window.renderer(), spritesDir),
      text_(window.renderer(), findDejaVuSans()),
      canvas_(window, textures_, text_) {}

void SdlRenderBackend::provideSprite(std::string_view name, std::string_view svg) { textures_.provide(name, svg); }

void SdlRenderBackend::beginFrame(const engine::Camera& camera) {
    // Only the address is kept, so the camera must stay alive until present() clears it.
    camera_ = &camera;
    pixelsPerUnit_ = 1.0f / camera.unitsPerPixel();
    const float rasterisedAt = textures_.pixelsPerUnit();
    textures_.setPixelsPerUnit(pixelsPerUnit_);
    // Compares what the cache reports before and after the call, so the frame is redrawn only if
    // the scale it rasterises at has changed.
    if (textures_.pixelsPerUnit() != rasterisedAt) redrawNeeded_ = true;
    // A downloaded image finished since: the same calls now draw other pixels.
    if (textures_.takeRasters()) redrawNeeded_ = true;
    calls_.clear();
    // A whole frame is drawn as it comes; otherwise present() redraws what changed.
    drawing_ = redrawNeeded_;
    if (drawing_) window_.beginFrame(kBars, kBackground);
}

// The call is stored even when it is drawn at once, because the next frame is compared with this
// list.
void SdlRenderBackend::record(DrawCall call) {
    calls_.push_back(std::move(call));
    if (drawing_) perform(calls_.back());
}

void SdlRenderBackend::perform(const DrawCall& call) {
    if (call.isText) {
        canvas_.drawText(call.name, call.pixelSize, call.quad.centre, call.align, call.quad.tint);
    } else {
        canvas_.drawSprite(call.name, call.quad);
    }
}

// The upright box around a turned quad, as min x, min y, max x, max y. A quad of 100x20 turned by
// 90 degrees has half extents of 10 and 50. Empty text has no box.
std::optional<std::array<float, 4>> SdlRenderBackend::bounds(const DrawCall& call) {
    SpriteQuad quad = call.quad;
    if (call.isText) {
        const std::optional<SpriteQuad> line =
            canvas_.textQuad(call.name, call.pixelSize, call.quad.centre, call.align, call.quad.tint);
        if (!line) return std::nullopt;
        quad = *line;
    }
    const float turn = engine::degreesToRadians(quad.rotation);
    const float c = std::abs(std::cos(turn));
    const float s = std::abs(std::sin(turn));
    const float w = std::abs(quad.width);
    const float h = std::abs(quad.height);
    const float halfX = (w * c + h * s) / 2;
    const float halfY = (w * s + h * c) / 2;
    return std::array<float, 4>{quad.centre.x - halfX, quad.centre.y - halfY, quad.centre.x + halfX,
                                quad.centre.y + halfY};
}

// Calls are compared by their place in the list. One inserted at the front makes the later ones
// differ too, as a rule, which enlarges the region but misses nothing.
std::optional<PixelRect> SdlRenderBackend::changedRegion() {
    std::optional<std::array<float, 4>> changed;
    const auto add = [&](const DrawCall& call) {
        const auto box = bounds(call);
        if (!box) return;
        if (!changed) {
            changed = box;
            return;
        }
        (*changed)[0] = std::min((*changed)[0], (*box)[0]);
        (*changed)[1] = std::min((*changed)[1], (*box)[1]);
        (*changed)[2] = std::max((*changed)[2], (*box)[2]);
        (*changed)[3] = std::max((*changed)[3], (*box)[3]);
    };
    for (std::size_t i = 0; i < std::max(calls_.size(), shown_.size()); ++i) {
        if (i < calls_.size() && i < shown_.size() && sameOnScreen(calls_[i], shown_[i])) continue;
        // Both boxes count: the old place must be cleared and the new one painted.
        if (i < shown_.size()) add(shown_[i]);
        if (i < calls_.size()) add(calls_[i]);
    }
    if (!changed) return std::nullopt;
    // Screen coordinates (origin bottom-left) to drawable pixels inside the
    // viewport, with a margin for smoothing at the edges.
    constexpr float kMargin = 2;
    const PixelRect& screen = window_.mapping().viewport();
    const auto left = static_cast<int>(std::floor((*changed)[0] - kMargin));
    const auto right = static_cast<int>(std::ceil((*changed)[2] + kMargin));
    // The y axis turns over here, so the highest y gives the top. On a screen 960 high, a change
    // from y 100 to 140 covers rows 818 to 862 with the margin.
    const auto top = static_cast<int>(std::floor(static_cast<float>(screen.height) - (*changed)[3] - kMargin));
    const auto bottom = static_cast<int>(std::ceil(static_cast<float>(screen.height) - (*changed)[1] + kMargin));
    // Clamped to the screen, so the region never reaches into the bars.
    const int x0 = std::max(left, 0);
    const int y0 = std::max(top, 0);
    const int x1 = std::min(right, screen.width);
    const int y1 = std::min(bottom, screen.height);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;  // off the screen: nothing shows
    return PixelRect{screen.x + x0, screen.y + y0, x1 - x0, y1 - y0};
}

// Values are compared as rounded to whole pixels, tenths of a degree and 8-bit colour. A sprite
// moving from x 10.2 to 10.4 counts as unchanged, and at 10.6 it is drawn again. Since positions
// are rounded rather than differences measured, slow movement cannot add up unseen.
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

void SdlRenderBackend::drawSprite(const engine::SpriteInstance& sprite) {
    const SpriteTexture* texture = textures_.spriteTexture(sprite.sprite);
    // A sprite without a texture is not recorded, and neither is one outside a frame.
    if (texture == nullptr || camera_ == nullptr) return;
    const Placement placement = decompose(sprite.world);
    const engine::Vec2 centre = camera_->worldToScreen(placement.centre);
    SpriteQuad quad;
    quad.centre = {centre.x, centre.y};
    // A texture 2 units wide, scaled by 1.5 at 100 pixels per unit, covers 300 pixels. A mirroring
    // matrix makes the height negative, which the canvas draws as a vertical flip.
    quad.width = texture->width * placement.scaleX * pixelsPerUnit_;
    quad.height = texture->height * placement.scaleY * pixelsPerUnit_;
    quad.rotation = placement.rotation;
    quad.flipX = sprite.flipX;
    quad.flipY = sprite.flipY;
    quad.tint = sprite.color;
    record({.name = std::string(sprite.sprite), .quad = quad});
}

// Splits the text at line breaks and records one call per line. Only the matrix's position and
// vertical scale are used, so the lines stay level.
void SdlRenderBackend::drawText(const engine::TextInstance& text) {
    if (camera_ == nullptr || text.text.empty()) return;
    const Placement placement = decompose(text.world);
    const float lineHeight = text.lineHeight * std::abs(placement.scaleY) * pixelsPerUnit_;
    // The font takes a whole size of at least 1, while the line spacing below keeps the unrounded
    // height.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(lineHeight)));
    // A block of several lines is centred on the anchor as a whole.
    const auto lineCount = static_cast<float>(std::count(text.text.begin(), text.text.end(), '\n') + 1);
    const engine::Vec2 anchor = camera_->worldToScreen(placement.centre);
    // The middle of the first line. Three lines of 20 pixels anchored at 500 sit at 520, 500 and
    // 480.
    float y = anchor.y + (lineCount - 1) * lineHeight / 2;
    std::string_view rest = text.text;
    while (true) {
        const std::size_t end = rest.find('\n');
        SpriteQuad at;
        at.centre = {anchor.x, y};
        at.tint = text.color;
        record({.isText = true,
                .name = std::string(rest.substr(0, end)),
                .quad = at,
                .pixelSize = pixelSize,
                .align = text.alignment});
        // Checked after recording, so the last line, or the only one, is drawn too.
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
        y -= lineHeight;
    }
}

float SdlRenderBackend::textWidth(std::string_view text, int pixelSize) {
    return static_cast<float>(text_.width(text, pixelSize));
}

void SdlRenderBackend::drawScreenTexture(std::string_view sprite, const engine::ScreenRect& rect,
                                         const engine::Color& color, int) {
    // The engine hands these over already ordered by depth.
    SpriteQuad quad;
    // The rectangle is already in screen pixels and starts at its lowest x and y, so no camera is
    // involved.
    quad.centre = {rect.x + rect.width / 2, rect.y + rect.height / 2};
    quad.width = rect.width;
    quad.height = rect.height;
    quad.tint = color;
    record({.name = std::string(sprite), .quad = quad});
}

void SdlRenderBackend::present() {
    // Counts each call, including those that leave the picture as it is; drawnCount_ below counts
    // only pictures sent to the window.
    ++presentCount_;
    camera_ = nullptr;
    if (!drawing_) {
        if (const std::optional<PixelRect> region = changedRegion()) {
            // Everything is drawn again, clipped to where the picture changed.
            window_.beginFrame(kBars, kBackground, region);
            for (const DrawCall& call : calls_) perform(call);
            drawing_ = true;
        }
    }
    // From the canvas, which holds the picture on screen whether or not it changed.
    if (!screenshotFile_.empty()) {
        // Has to come before the window's present, after which the back buffer can no longer be
        // relied on.
        saveScreenshot(window_.renderer(), screenshotFile_);
        screenshotFile_.clear();
    }
    if (!drawing_) return;  // the same picture is on screen already
    window_.present();
    // Both caches end their frame only when something was drawn, not on unchanged frames.
    text_.endFrame();
    textures_.endFrame();
    // The list just drawn becomes the reference for the next frame; the old one is emptied by the
    // next beginFrame.
    shown_.swap(calls_);
    // Cleared only now, so a request for a whole redraw lasts until a picture has been presented.
    redrawNeeded_ = false;
    drawing_ = false;
    ++drawnCount_;
}

}  // namespace orchard::sdl
