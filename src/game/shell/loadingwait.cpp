/*
 * Times the loading scene with a coroutine that hands the drawing of the fade to ScreenFade and
 * then requests the next scene.
 */
#include "game/shell/loadingwait.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/shell/ScreenFade.h"

namespace orchard::game {

void loadingwait::start() { startRoutine(LoadLevelByFade()); }

engine::Routine loadingwait::LoadLevelByFade() {
    co_await wait(showSeconds);
    engine::GameObject* canvas = world().find("Canvas");
    ScreenFade* fading = canvas != nullptr ? canvas->getComponent<ScreenFade>() : nullptr;
    // Ending here also skips the scene load below.
    if (fading == nullptr) co_return;
    co_await wait(fading->beginFade(1));
    scenes().load("welcome");
}

}  // namespace orchard::game
