/*
 * Uses the session's soundKeeper handle as the single slot that decides which instance stays.
 */
#include "game/shell/SoundKeeper.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/session/GameSession.h"

namespace orchard::game {

void SoundKeeper::awake() {
    if (!session(*this).soundKeeper) {
        gameObject().keepAcrossSceneLoads();
        session(*this).soundKeeper = engine::ComponentHandle<SoundKeeper>{gameObject().handle(), this};
    } else if (session(*this).soundKeeper.get() != this) {
        // The registered instance never gets here, even if awake runs on it again.
        world().destroy(gameObject());
    }
}

}  // namespace orchard::game
