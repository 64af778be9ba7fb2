#include "app/GameState.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/Engine.h"
#include "game/board/Fruit.h"
#include "game/board/fruitSpawn.h"
#include "game/core/GlobalValues.h"
#include "platform/Preferences.h"

namespace orchard::app {

namespace {
/// A piece slower than this (world units per second) has come to rest.
constexpr float kRestSpeed = 0.02f;
}  // namespace

std::string gameStateJson(engine::Engine& engine) {
    using game::GlobalValues;
    nlohmann::json state;
    state["scene"] = engine.scenes().activeScene();
    state["level"] = GlobalValues::level;
    state["score"] = GlobalValues::Score;
    state["target"] = GlobalValues::TargetScore;
    state["coins"] = engine.preferences() != nullptr ? engine.preferences()->getInt("Coins", 0) : 0;
    state["won"] = GlobalValues::isWinUI;
    state["lost"] = GlobalValues::isGameoverUI;
    state["stars"] = GlobalValues::isWinUI ? GlobalValues::Stars : 0;
    return state.dump();
}

bool gameAtRest(engine::Engine& engine) {
    using game::GlobalValues;
    if (engine.scenes().pendingScene()) return false;
    if (engine.scenes().activeScene() != "play") return true;
    if (!GlobalValues::FruitSelect.empty() || !game::fruitSpawn::DestroyListPos.empty()) return false;
    for (const engine::ObjectHandle& handle : GlobalValues::FruitMap) {
        const game::Fruit* piece = game::Fruit::of(handle);
        if (piece != nullptr && (piece->isDestroy || std::fabs(piece->speed) > kRestSpeed)) return false;
    }
    return true;
}

}  // namespace orchard::app
