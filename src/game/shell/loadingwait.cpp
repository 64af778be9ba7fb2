#include "game/shell/loadingwait.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/shell/Fading.h"

namespace orchard::game {

void loadingwait::start() { startRoutine(LoadLevelByFade()); }

engine::Routine loadingwait::LoadLevelByFade() {
    co_await wait(showSeconds);
    engine::GameObject* canvas = world().find("Canvas");
    Fading* fading = canvas != nullptr ? canvas->getComponent<Fading>() : nullptr;
    if (fading == nullptr) co_return;
    co_await wait(fading->BeginFade(1));
    scenes().load("welcome");
}

}  // namespace orchard::game
