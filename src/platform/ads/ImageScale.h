#pragma once
// The scales a downloaded image gives its shapes, bounded before it is drawn:
// the rasteriser turns coordinates and stroke widths into integers, and an
// image that scales them far enough (a vast stroke width, a tiny viewBox, a
// skew close to 90 degrees) makes those conversions overflow, which is
// undefined. What an image costs to draw is bounded elsewhere: the drawing is
// stopped at its time budget (frontend_sdl/SvgRasterWorker.h).

#include <string>
#include <string_view>

namespace orchard::platform::ads {

/// The largest side the front end draws an image at, in pixels (however large
/// the image declares itself, it is drawn at the size it takes on screen).
inline constexpr double kLargestDrawnSide = 4096;
/// Most pixels one user unit of a shape may span, its transforms and the
/// viewBox together, when the image is drawn at kLargestDrawnSide.
inline constexpr double kMaxPixelsPerUnit = 10000;
/// Farthest a shape may be moved, in multiples of the image's larger side.
inline constexpr double kMaxImageShift = 100;
/// Widest stroke, in multiples of the image's larger side.
inline constexpr double kMaxStrokeWidth = 2;
/// Deepest nesting of groups.
inline constexpr std::size_t kMaxGroupDepth = 100;

/// Why the scales of `svg` may not be drawn, or empty when they may. `svg`
/// has passed the other checks of imageFault(): one <svg>, sized in px. Every
/// transform, stroke width and viewBox is read as the rasteriser reads it
/// (platform/SvgNumbers.h), groups and all.
std::string imageScaleFault(std::string_view svg);

}  // namespace orchard::platform::ads
