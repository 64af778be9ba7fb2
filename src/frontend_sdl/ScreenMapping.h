#pragma once
// Where the game's portrait screen sits inside the window, and how a point the
// window reports becomes a point on that screen. Pure arithmetic, no SDL calls,
// so it is tested without a display.

namespace orchard::sdl {

/// A rectangle in drawable pixels, origin top-left (SDL's convention).
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// A point on the game's screen in pixels, origin at the bottom-left corner of
/// the letterboxed screen (points on the bars fall outside 0..width/height).
struct ScreenPoint {
    float x = 0;
    float y = 0;
};

/// The largest rectangle of aspect `logicalWidth : logicalHeight` centred in a
/// drawable of the given size; the rest of the drawable is bars.
/// All sizes must be positive.
PixelRect letterbox(int drawableWidth, int drawableHeight, int logicalWidth, int logicalHeight);

/// Maps window coordinates (SDL's mouse units, which differ from drawable
/// pixels on HiDPI displays) onto the letterboxed screen.
class ScreenMapping {
public:
    ScreenMapping() = default;
    /// `window*` in SDL window units, `drawable*` in pixels, `logical*` only for the aspect.
    ScreenMapping(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight, int logicalWidth,
                  int logicalHeight);

    /// The game's screen inside the drawable, in pixels.
    const PixelRect& viewport() const { return viewport_; }
    /// Drawable pixels per window unit (2 on a typical HiDPI display, else 1).
    float pixelsPerWindowUnit() const { return pixelsPerWindowUnit_; }

    /// A point in window units (origin top-left) as a screen point.
    ScreenPoint fromWindow(float windowX, float windowY) const;
    /// A touch point (SDL's normalised 0..1 over the window) as a screen point.
    ScreenPoint fromNormalised(float normalisedX, float normalisedY) const;

private:
    int windowWidth_ = 1;
    int windowHeight_ = 1;
    float pixelsPerWindowUnit_ = 1;
    PixelRect viewport_{0, 0, 1, 1};
};

}  // namespace orchard::sdl
