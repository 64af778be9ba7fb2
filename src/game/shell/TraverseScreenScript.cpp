/*
 * Lets the first instance to awake claim the session's soundKeeper slot and outlive its scene.
 */
#include "game/shell/TraverseScreenScript.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/session/GameSession.h"

namespace orchard::game {

void TraverseScreenScript::awake() {
    if (!session(*this).soundKeeper) {
        gameObject().keepAcrossSceneLoads();
        session(*this).soundKeeper = engine::ComponentHandle<TraverseScreenScript>{gameObject().handle(), this};
    } else if (session(*this).soundKeeper.get() != this) {
        // Comparing with this spares the slot's holder, so only another instance is destroyed.
        world().destroy(gameObject());
    }
}

}  // namespace orchard::game
