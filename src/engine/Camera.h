#pragma once
// The scene's main camera: orthographic, looking down the z axis. Screen
// coordinates are pixels with the origin at the bottom left.

#include "engine/Math.h"

namespace orchard::engine {

class Camera {
public:
    /// Half the visible height in world units. The default 5 shows 10 units of
    /// height (5.625 × 10 on a 540 × 960 portrait screen).
    float orthographicSize = 5.0f;
    /// World point at the centre of the screen.
    Vec2 position;

    /// Screen size in pixels; set by the front end.
    void setScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    /// World units per pixel.
    float unitsPerPixel() const;
    /// A screen point (pixels) in world coordinates.
    Vec2 screenToWorld(Vec2 screenPoint) const;
    /// A world point in screen pixels.
    Vec2 worldToScreen(Vec2 worldPoint) const;

private:
    int screenWidth_ = 540;
    int screenHeight_ = 960;
};

}  // namespace orchard::engine
