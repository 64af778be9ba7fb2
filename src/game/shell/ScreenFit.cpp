/*
 * Applies a one-time additive change to the target's x scale, derived from the screen's aspect.
 */
#include "game/shell/ScreenFit.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace orchard::game {

float ScreenFit::widthCorrection(int width, int height) {
    // Both casts keep the fraction: 960 / 540 gives 1.7778, hence 0.1111, which exceeds 0.1 and
    // becomes 0.0889.
    float correction = static_cast<float>(height) / static_cast<float>(width) - 1.6666666f;
    if (std::abs(correction) > 0.1f) correction *= 0.8f;
    return correction;
}

void ScreenFit::start() {
    engine::GameObject* fitted = target.get();
    if (fitted == nullptr) return;
    const float correction = widthCorrection(camera().screenWidth(), camera().screenHeight());
    const engine::Vec3 scale = fitted->localScale();
    fitted->setLocalScale({scale.x - correction, 1.0f, scale.z});
}

}  // namespace orchard::game
