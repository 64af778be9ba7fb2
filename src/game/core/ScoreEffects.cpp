#include "game/core/ScoreEffects.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "game/board/Piece.h"
#include "game/looks/TimedCopy.h"
#include "game/model/LevelInPlay.h"
#include "game/session/GameSession.h"

namespace orchard::game {

namespace {

/// The template at `index`, or nullptr when the entry is missing or empty.
engine::GameObject* entry(std::span<const engine::ObjectHandle> templates, std::size_t index) {
    return index < templates.size() ? templates[index].get() : nullptr;
}

/// The cells of the listed pieces that are drawn into the chain.
std::vector<model::GridPos> selectedCells(const std::vector<engine::ObjectHandle>& pieces) {
    std::vector<model::GridPos> selected;
    for (const engine::ObjectHandle& handle : pieces)
        if (const Piece* piece = Piece::of(handle); piece != nullptr && piece->isSelected)
            selected.push_back(piece->standingCell());
    return selected;
}

}  // namespace

void ScoreEffects::releaseBonus(GameSession& game, engine::Random& random,
                                std::span<const engine::ObjectHandle> effects, int chainLength,
                                std::span<const engine::ObjectHandle> sounds) {
    // Looked up only when a power piece is chosen: most releases (and every
    // frame without one) need no look at the pieces.
    std::optional<std::vector<model::GridPos>> selected;
    const auto isSelected = [&selected, &game](model::GridPos at) {
        if (!selected) selected = selectedCells(game.play.pieces);
        return std::find(selected->begin(), selected->end(), at) != selected->end();
    };
    const model::ChainBonus bonus = game.play.levelInPlay.releaseBonus(
        chainLength, isSelected, [&random](int count) { return random.range(0, count); });
    if (!bonus.releaseSound) return;
    if (game.sound) spawnTimedCopy(entry(sounds, 1), kSoundLifetime);
    if (bonus.effect < 0) return;
    spawnTimedCopy(entry(effects, static_cast<std::size_t>(bonus.effect)), kBonusEffectLifetime);
}

}  // namespace orchard::game
