#include "game/shell/ScreenFade.h"

#include <algorithm>

#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/ui/ScreenOverlay.h"

namespace orchard::game {

float ScreenFade::beginFade(int towards) {
    direction = towards;
    return fadeSpeed;
}

void ScreenFade::onDraw(engine::DrawContext& context) {
    opacity = std::clamp(opacity + static_cast<float>(direction) * fadeSpeed * time().deltaTime(), 0.0f, 1.0f);
    // The immediate-mode colour is white unless something tints it; only its opacity changes.
    engine::ui::drawOverScreen(context, texture, engine::Color{}.withAlpha(opacity), drawDepth);
}

void ScreenFade::onSceneLoaded() { direction = -1; }

}  // namespace orchard::game
