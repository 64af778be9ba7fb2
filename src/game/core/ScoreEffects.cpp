#include "game/core/ScoreEffects.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "game/board/Piece.h"
#include "game/looks/TimedCopy.h"
#include "game/model/ChainRules.h"
#include "game/session/GameSession.h"

namespace orchard::game {

namespace {

/// The template at `index`, or nullptr when the entry is missing or empty.
engine::GameObject* entry(std::span<const engine::ObjectHandle> templates, std::size_t index) {
    return index < templates.size() ? templates[index].get() : nullptr;
}

/// Turns one piece of the board that may take a power, chosen by the rules,
/// into power `power`.
void convertOnePiece(const std::vector<engine::ObjectHandle>& board, model::Special power) {
    const auto qualifies = [&board](int index) {
        const Piece* piece = Piece::of(board[static_cast<std::size_t>(index)]);
        return piece != nullptr && model::canTakePower(piece->contents(), piece->isSelected, piece->toClear);
    };
    // Drawing starts only once some piece qualifies, so a live piece is there
    // to reach the engine's random numbers through.
    const auto draw = [&board](int count) {
        const auto live = std::find_if(board.begin(), board.end(),
                                       [](const engine::ObjectHandle& handle) { return handle.get() != nullptr; });
        return live->get()->world().engine().random().range(0, count);
    };
    const std::optional<int> chosen = model::choosePowerPiece(static_cast<int>(board.size()), qualifies, draw);
    if (chosen) Piece::of(board[static_cast<std::size_t>(*chosen)])->special = power;
}

}  // namespace

void ScoreEffects::releaseBonus(GameSession& game, std::span<const engine::ObjectHandle> effects, int chainLength,
                                std::span<const engine::ObjectHandle> sounds) {
    const model::ChainBonus bonus = model::chainBonus(chainLength);
    if (!bonus.releaseSound) return;
    if (game.sound) spawnTimedCopy(entry(sounds, 1), kSoundLifetime);
    if (bonus.effect < 0) return;

    spawnTimedCopy(entry(effects, static_cast<std::size_t>(bonus.effect)), kBonusEffectLifetime);
    game.play.score.addBonus(bonus.points);
    convertOnePiece(game.play.pieces, bonus.power);
}

}  // namespace orchard::game
