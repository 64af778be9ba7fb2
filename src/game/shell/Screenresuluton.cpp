/*
 * Corrects the width of one object at scene start by subtracting an aspect-dependent amount from
 * its x scale.
 */
#include "game/shell/Screenresuluton.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace orchard::game {

float Screenresuluton::widthCorrection(int width, int height) {
    float c = static_cast<float>(height) / static_cast<float>(width) - 1.6666666f;
    // A square screen gives -0.6667, damped to -0.5333, so start adds 0.5333 to the x scale.
    if (std::abs(c) > 0.1f) c *= 0.8f;
    return c;
}

void Screenresuluton::start() {
    engine::GameObject* fitted = cube.get();
    if (fitted == nullptr) return;
    const float c = widthCorrection(camera().screenWidth(), camera().screenHeight());
    const engine::Vec3 scale = fitted->localScale();
    fitted->setLocalScale({scale.x - c, 1.0f, scale.z});
}

}  // namespace orchard::game
