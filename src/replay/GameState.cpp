/*
 * Turns the live session into a JSON snapshot and tells whether it has stopped moving. The
 * settling loop of the playback needs both: it compares successive snapshots as text and counts a
 * frame as still only when the second test agrees.
 */
#include "replay/GameState.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "game/board/BoardView.h"
#include "game/session/GameSession.h"

namespace orchard::replay {

std::string gameStateJson(engine::Engine& engine) {
    const game::PlayState& play = game::session(engine).play;
    nlohmann::json state;
    state["scene"] = engine.scenes().activeScene();
    state["level"] = play.level;
    state["score"] = play.levelInPlay.score().points();
    state["target"] = play.targetScore;
    state["coins"] = game::session(engine).coins.amount();
    const bool won = play.flow.phase() == game::model::Phase::Won;
    state["won"] = won;
    state["lost"] = play.flow.phase() == game::model::Phase::Lost;
    // The stars are read only after a win, so a running or lost level gives 0 whatever the field
    // holds.
    state["stars"] = won ? play.stars : 0;
    return state.dump();
}

bool gameAtRest(engine::Engine& engine) {
    if (engine.scenes().pendingScene()) return false;
    if (engine.scenes().activeScene() != "play") return true;
    const game::GameSession& game = game::session(engine);
    // A chain still held is input to come; the board's rest is the game's own test.
    return game.play.chain.empty() && game::boardSettled(game);
}

}  // namespace orchard::replay
