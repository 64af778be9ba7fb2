/*
 * Shows short notices one at a time and keeps a few more in line behind the current one. show()
 * and dismiss() change the queue, advance() ages the current notice and brings up the next when
 * its time is over, and draw() turns the current one into a box with wrapped text. One rule holds
 * between calls: while nothing shows, nothing waits. lines() keeps its wrapped result, so wrapping
 * is repeated when the text or the screen size changes.
 */
#include "engine/Toasts.h"

#include "engine/Camera.h"
#include "engine/RenderBackend.h"
#include "engine/TextWrap.h"

#include <algorithm>
#include <cmath>

namespace orchard::engine {

namespace {

/// The box's bottom edge above the screen's, as a share of the screen height.
constexpr float kBottomShare = 0.09f;
/// Room between the text and the box's edges, in line heights.
constexpr float kPadding = 0.5f;

}  // namespace

void Toasts::show(std::string text) {
    if (text.empty()) return;
    if (text == latest()) return;
    if (showing_.empty()) {
        showing_ = std::move(text);
        age_ = 0;
        return;
    }
    // With four notices already waiting, a fifth is dropped and the caller is not told.
    if (waiting_.size() < kMaxWaiting) waiting_.push_back(std::move(text));
}

void Toasts::dismiss(std::string_view text) {
    // Waiting copies go first, so that the refill below cannot bring the same text back.
    std::erase(waiting_, text);
    if (showing_ != text) return;
    showing_.clear();
    age_ = 0;
    if (waiting_.empty()) return;
    showing_ = std::move(waiting_.front());
    waiting_.pop_front();
}

void Toasts::advance(float seconds) {
    if (showing_.empty()) return;
    age_ += seconds;
    // Time past the notice's end is not carried over: the next one starts at age 0 and gets its
    // full reading time even after a long frame.
    if (age_ < secondsFor(showing_)) return;
    showing_.clear();
    age_ = 0;
    if (waiting_.empty()) return;
    showing_ = std::move(waiting_.front());
    waiting_.pop_front();
}

std::string_view Toasts::current() const { return showing_; }

std::string_view Toasts::latest() const { return waiting_.empty() ? showing_ : waiting_.back(); }

float Toasts::secondsFor(std::string_view text) {
    // Characters count, not bytes, so accented letters add no extra time: 50 characters stay 2 +
    // 0.06 × 50 = 5 s.
    return kBaseSeconds + kSecondsPerCharacter * static_cast<float>(characterCount(text));
}

float Toasts::opacity() const {
    if (showing_.empty()) return 0;
    return std::clamp((secondsFor(showing_) - age_) / kFadeSeconds, 0.0f, 1.0f);
}

int Toasts::pixelSize(int screenHeight) {
    return std::max(1, static_cast<int>(std::lround(kLineHeightShare * static_cast<float>(screenHeight))));
}

float Toasts::maxLineWidth(int screenWidth, int screenHeight) {
    const float padding = kPadding * static_cast<float>(pixelSize(screenHeight));
    // On a 540 × 960 screen the text size is 31 px, which leaves 540 × 0.9 - 2 × 15.5 = 455 px for
    // a line.
    return static_cast<float>(screenWidth) * (1 - 2 * kSideMarginShare) - 2 * padding;
}

const std::vector<std::string>& Toasts::lines(const Camera& camera, RenderBackend& backend) {
    if (showing_.empty()) {
        lines_.clear();
        return lines_;
    }
    const int width = camera.screenWidth();
    const int height = camera.screenHeight();
    if (showing_ != linesFor_ || width != linesWidth_ || height != linesHeight_) {
        const int size = pixelSize(height);
        lines_ = wrapText(showing_, maxLineWidth(width, height), kMaxLines,
                          [&](std::string_view line) { return backend.textWidth(line, size); });
        linesFor_ = showing_;
        linesWidth_ = width;
        linesHeight_ = height;
    }
    return lines_;
}

void Toasts::draw(const Camera& camera, RenderBackend& backend, std::optional<float> centreY) {
    lastBox_.reset();
    const float alpha = opacity();
    if (alpha <= 0) return;
    const std::vector<std::string>& shown = lines(camera, backend);
    if (shown.empty()) return;
    const int size = pixelSize(camera.screenHeight());
    const float lineHeight = static_cast<float>(size);
    float widest = 0;
    std::string block;
    for (const std::string& line : shown) {
        widest = std::max(widest, backend.textWidth(line, size));
        block += (block.empty() ? "" : "\n") + line;
    }
    const float padding = kPadding * lineHeight;
    ScreenRect box;
    box.width = std::min(widest + 2 * padding, static_cast<float>(camera.screenWidth()) * (1 - 2 * kSideMarginShare));
    // DejaVu's glyphs reach about 1.16 line heights, so the last line gets that room.
    box.height = lineHeight * (static_cast<float>(shown.size()) + 0.16f) + 2 * padding;
    box.x = (static_cast<float>(camera.screenWidth()) - box.width) / 2;
    const auto screenHeight = static_cast<float>(camera.screenHeight());
    box.y = kBottomShare * screenHeight;
    if (centreY) {
        const float centre = camera.worldToScreen({0, *centreY}).y;
        // The inner max keeps the upper limit at 0 or more when the box is taller than the screen;
        // std::clamp needs its limits in order.
        box.y = std::clamp(centre - box.height / 2, 0.0f, std::max(0.0f, screenHeight - box.height));
    }
    lastBox_ = box;
    backend.drawScreenTexture(kBackground, box, Color{1, 1, 1, alpha * 0.95f}, 0);

    TextInstance text;
    text.text = block;
    // The box is in pixels but the text is placed in world units, so both its centre and its line
    // height are converted.
    const Vec2 centre = camera.screenToWorld({box.x + box.width / 2, box.y + box.height / 2});
    text.world.tx = centre.x;
    text.world.ty = centre.y;
    text.lineHeight = lineHeight * camera.unitsPerPixel();
    text.color = Color{1, 1, 1, alpha};
    text.alignment = TextAlignment::Center;
    backend.drawText(text);
}

}  // namespace orchard::engine
