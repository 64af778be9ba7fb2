#include "game/shell/Fading.h"

#include <algorithm>

#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/ui/ScreenOverlay.h"

namespace orchard::game {

float Fading::BeginFade(int direction) {
    fadeDir = direction;
    return fadeSpeed;
}

void Fading::onDraw(engine::DrawContext& context) {
    alpha = std::clamp(alpha + static_cast<float>(fadeDir) * fadeSpeed * time().deltaTime(), 0.0f, 1.0f);
    // The immediate-mode colour is white unless something tints it; only its opacity changes.
    engine::ui::drawOverScreen(context, fadeOutTexture, engine::Color{}.withAlpha(alpha), drawDept);
}

void Fading::onSceneLoaded() { fadeDir = -1; }

}  // namespace orchard::game
