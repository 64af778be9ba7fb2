#include "game/session/GameSession.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/Engine.h"

namespace orchard::game {

GameSession& session(engine::Engine& engine) {
    if (engine.game() == nullptr) engine.setGame(std::make_shared<GameSession>());
    // Only this file and the app fill the slot, each with a session; anything
    // else there is a wiring fault, told at once rather than read as a session.
    // Components ask many times a frame, so the check is the type's identity
    // (a session is final), not a cast that walks the class tree.
    engine::GameContext& slot = *engine.game();
    if (typeid(slot) != typeid(GameSession))
        throw std::logic_error("the engine's game slot holds something other than a game session");
    auto& game = static_cast<GameSession&>(slot);
    game.coins.keepIn(engine.preferences());
    game.soundSetting.keepIn(engine.preferences());
    return game;
}

GameSession& session(const engine::Component& component) { return session(component.engine()); }

}  // namespace orchard::game
