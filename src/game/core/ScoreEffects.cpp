#include "game/core/ScoreEffects.h"

#include <algorithm>
#include <cstddef>

#include "engine/Engine.h"
#include "engine/GameObject.h"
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

/// A piece that may become a power piece: plain, not in a chain, not being cleared.
bool canTakePower(const engine::ObjectHandle& handle) {
    const Piece* piece = Piece::of(handle);
    return piece != nullptr && !piece->isSelected && !piece->toClear && piece->power == 0;
}

/// Turns one random qualifying piece of the board into power `power`. Indices
/// are drawn over the whole list until a qualifying piece comes up, which is
/// uniform over the qualifying ones; when none qualifies nothing is drawn,
/// since the drawing would never end.
void convertOnePiece(const std::vector<engine::ObjectHandle>& board, int power) {
    const auto qualifying = std::find_if(board.begin(), board.end(), canTakePower);
    if (qualifying == board.end()) return;
    engine::Random& random = qualifying->get()->world().engine().random();
    const int size = static_cast<int>(board.size());
    for (;;) {
        const engine::ObjectHandle& handle = board[static_cast<std::size_t>(random.range(0, size))];
        if (canTakePower(handle)) {
            Piece::of(handle)->power = power;
            return;
        }
    }
}

}  // namespace

void ScoreEffects::releaseBonus(GameSession& game, std::span<const engine::ObjectHandle> effects, int chainLength,
                                std::span<const engine::ObjectHandle> sounds) {
    const model::ChainBonus bonus = model::chainBonus(chainLength);
    if (!bonus.releaseSound) return;
    if (game.sound) spawnTimedCopy(entry(sounds, 1), kSoundLifetime);
    if (bonus.effect < 0) return;

    spawnTimedCopy(entry(effects, static_cast<std::size_t>(bonus.effect)), kBonusEffectLifetime);
    game.play.score = model::scoreAfterBonus(game.play.score, bonus.points);
    convertOnePiece(game.play.pieces, bonus.power);
}

}  // namespace orchard::game
