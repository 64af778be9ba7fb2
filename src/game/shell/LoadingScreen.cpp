/*
 * One coroutine, launched by start, carries the scene from its opening wait through the fade to
 * the scene change.
 */
#include "game/shell/LoadingScreen.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/shell/ScreenFade.h"

namespace orchard::game {

void LoadingScreen::start() { startRoutine(fadeOutToWelcome()); }

engine::Routine LoadingScreen::fadeOutToWelcome() {
    co_await wait(showSeconds);
    // Looked up after the wait, so no pointer is held across it.
    engine::GameObject* canvas = world().find("Canvas");
    ScreenFade* fade = canvas != nullptr ? canvas->getComponent<ScreenFade>() : nullptr;
    if (fade == nullptr) co_return;
    co_await wait(fade->beginFade(1));
    scenes().load("welcome");
}

}  // namespace orchard::game
