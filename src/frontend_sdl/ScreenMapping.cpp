/*
 * Fits a screen of fixed aspect into the drawable and converts window points to that screen. The
 * constructor works out the scale and the viewport once and both conversions only read them, so a
 * resized window needs a new mapping.
 */
#include "frontend_sdl/ScreenMapping.h"

#include <algorithm>
#include <cmath>

namespace orchard::sdl {

// For a drawable of 1000x1000 and an aspect of 540:960, wide is 960000 and tall is 540000, so the
// height stays 1000, the width becomes 540000 / 960 = 562 and x is 219.
PixelRect letterbox(int drawableWidth, int drawableHeight, int logicalWidth, int logicalHeight) {
    // Compare aspects with integers so that an exact fit never loses a pixel to rounding.
    const long long wide = static_cast<long long>(drawableWidth) * logicalHeight;
    const long long tall = static_cast<long long>(drawableHeight) * logicalWidth;
    PixelRect rect;
    if (wide > tall) {  // bars left and right
        rect.height = drawableHeight;
        rect.width = static_cast<int>(tall / logicalHeight);
    } else {  // bars above and below (or none)
        rect.width = drawableWidth;
        rect.height = static_cast<int>(wide / logicalWidth);
    }
    // The division can truncate a side to 0 in a very thin drawable.
    rect.width = std::max(rect.width, 1);
    rect.height = std::max(rect.height, 1);
    rect.x = (drawableWidth - rect.width) / 2;
    rect.y = (drawableHeight - rect.height) / 2;
    return rect;
}

ScreenMapping::ScreenMapping(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight, int logicalWidth,
                             int logicalHeight)
    : windowWidth_(std::max(windowWidth, 1)),
      windowHeight_(std::max(windowHeight, 1)),
      pixelsPerWindowUnit_(static_cast<float>(drawableWidth) / static_cast<float>(std::max(windowWidth, 1))),
      viewport_(letterbox(std::max(drawableWidth, 1), std::max(drawableHeight, 1), logicalWidth, logicalHeight)) {}

// One scale, taken from the widths, serves both axes.
ScreenPoint ScreenMapping::fromWindow(float windowX, float windowY) const {
    const float pixelX = windowX * pixelsPerWindowUnit_ - static_cast<float>(viewport_.x);
    const float pixelY = windowY * pixelsPerWindowUnit_ - static_cast<float>(viewport_.y);
    // Measured up from the viewport's bottom edge, which turns y-down into y-up.
    return {pixelX, static_cast<float>(viewport_.height) - pixelY};
}

ScreenPoint ScreenMapping::fromNormalised(float normalisedX, float normalisedY) const {
    return fromWindow(normalisedX * static_cast<float>(windowWidth_), normalisedY * static_cast<float>(windowHeight_));
}

}  // namespace orchard::sdl
