/*
 * Reads the running game from outside: its outcome as JSON, and whether anything on the board is
 * still under way.
 */
#include "app/GameState.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/Engine.h"
#include "game/board/Piece.h"
#include "game/session/GameSession.h"
#include "platform/Preferences.h"

namespace orchard::app {

namespace {
/// A piece slower than this (world units per second) has come to rest.
constexpr float kRestSpeed = 0.02f;
}  // namespace

std::string gameStateJson(engine::Engine& engine) {
    const game::PlayState& play = game::session(engine).play;
    nlohmann::json state;
    state["scene"] = engine.scenes().activeScene();
    state["level"] = play.level;
    state["score"] = play.Score;
    state["target"] = play.TargetScore;
    // Without preferences, or with no coins saved yet, the count is 0.
    state["coins"] = engine.preferences() != nullptr ? engine.preferences()->getInt("Coins", 0) : 0;
    state["won"] = play.isWinUI;
    state["lost"] = play.isGameoverUI;
    // Stars count only for a won level; otherwise 0 is written, whatever the play state holds.
    state["stars"] = play.isWinUI ? play.Stars : 0;
    return state.dump();
}

// A scene change still pending means not at rest. Outside "play" there is no board to wait for.
bool gameAtRest(engine::Engine& engine) {
    if (engine.scenes().pendingScene()) return false;
    if (engine.scenes().activeScene() != "play") return true;
    const game::GameSession& game = game::session(engine);
    if (!game.play.FruitSelect.empty() || !game.refills.empty()) return false;
    for (const engine::ObjectHandle& handle : game.play.FruitMap) {
        const game::Piece* piece = game::Piece::of(handle);
        // The sign is dropped because movement either way counts: -0.5 is moving, 0.01 is at rest.
        if (piece != nullptr && (piece->toClear || std::fabs(piece->verticalSpeed) > kRestSpeed)) return false;
    }
    return true;
}

}  // namespace orchard::app
