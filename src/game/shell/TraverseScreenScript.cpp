#include "game/shell/TraverseScreenScript.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace orchard::game {

engine::ComponentHandle<TraverseScreenScript> TraverseScreenScript::traverScreen;
bool TraverseScreenScript::isMusic = false;

void TraverseScreenScript::awake() {
    if (!traverScreen) {
        gameObject().keepAcrossSceneLoads();
        traverScreen = engine::ComponentHandle<TraverseScreenScript>{gameObject().handle(), this};
    } else if (traverScreen.get() != this) {
        world().destroy(gameObject());
    }
}

}  // namespace orchard::game
