#include "game/session/GameSession.h"

#include "engine/Component.h"
#include "engine/Engine.h"

namespace orchard::game {

GameSession& session(engine::Engine& engine) {
    if (engine.game() == nullptr) engine.setGame(std::make_shared<GameSession>());
    // The game slot holds nothing but sessions: only this file and the app
    // fill it, always with a GameSession.
    auto& game = static_cast<GameSession&>(*engine.game());
    game.coins.keepIn(engine.preferences());
    return game;
}

GameSession& session(const engine::Component& component) { return session(component.engine()); }

}  // namespace orchard::game
