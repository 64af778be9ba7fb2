/*
 * Rewards a released chain: the drawn pieces become a grid of flags, the model settles the bonus
 * from it, and the result is shown as timed copies. Points and the power piece are settled inside
 * the model call, so the early returns after it skip only sound and looks.
 */
#include "game/core/ScoreEffects.h"

#include <array>
#include <cstddef>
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
std::array<bool, model::kBoardCells> selectedCells(const std::vector<engine::ObjectHandle>& pieces) {
    std::array<bool, model::kBoardCells> selected{};
    for (const engine::ObjectHandle& handle : pieces) {
        const Piece* piece = Piece::of(handle);
        // The grid check must pass before the index below is formed, or a piece standing off the
        // board could write outside the array.
        if (piece == nullptr || !piece->isSelected || !model::onGrid(piece->standingCell())) continue;
        const model::GridPos at = piece->standingCell();
        // Cells are laid out column by column: column 2, height 3 lands at 2 * kHeights + 3. The
        // lookup in releaseBonus must use the same formula.
        selected[static_cast<std::size_t>(at.column * model::kHeights + at.height)] = true;
    }
    return selected;
}

}  // namespace

void ScoreEffects::releaseBonus(GameSession& game, engine::Random& random,
                                std::span<const engine::ObjectHandle> effects, int chainLength,
                                std::span<const engine::ObjectHandle> sounds) {
    const std::array<bool, model::kBoardCells> selected = selectedCells(game.play.pieces);
    const auto isSelected = [&selected](model::GridPos at) {
        return selected[static_cast<std::size_t>(at.column * model::kHeights + at.height)];
    };
    const model::ChainBonus bonus = game.play.levelInPlay.releaseBonus(
        chainLength, isSelected, [&random](int count) { return random.range(0, count); });
    if (!bonus.releaseSound) return;
    if (game.sound) spawnTimedCopy(entry(sounds, 1), kSoundLifetime);
    // A negative effect means sound only, as for a chain of 4; it leaves here before the cast to
    // an unsigned index.
    if (bonus.effect < 0) return;
    spawnTimedCopy(entry(effects, static_cast<std::size_t>(bonus.effect)), kBonusEffectLifetime);
}

}  // namespace orchard::game
