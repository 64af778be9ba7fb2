/*
 * Converts between pixels and world units with one scale for both axes, taken from the screen
 * height, so a wider window shows more of the world.
 */
#include "engine/Camera.h"

namespace orchard::engine {

void Camera::setScreenSize(int width, int height) {
    // Sizes of zero or less become 1, which keeps unitsPerPixel() from dividing by zero.
    screenWidth_ = width > 0 ? width : 1;
    screenHeight_ = height > 0 ? height : 1;
}

// With orthographicSize 5 and 960 pixels of height, 10 / 960 is about 0.0104.
float Camera::unitsPerPixel() const { return 2.0f * orthographicSize / static_cast<float>(screenHeight_); }

Vec2 Camera::screenToWorld(Vec2 screenPoint) const {
    const float scale = unitsPerPixel();
    return {position.x + (screenPoint.x - 0.5f * static_cast<float>(screenWidth_)) * scale,
            position.y + (screenPoint.y - 0.5f * static_cast<float>(screenHeight_)) * scale};
}

Vec2 Camera::worldToScreen(Vec2 worldPoint) const {
    const float scale = unitsPerPixel();
    return {(worldPoint.x - position.x) / scale + 0.5f * static_cast<float>(screenWidth_),
            (worldPoint.y - position.y) / scale + 0.5f * static_cast<float>(screenHeight_)};
}

}  // namespace orchard::engine
