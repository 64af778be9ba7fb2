#pragma once
// One chain of a model game, from its release until its last refill: what
// the play scene does frame by frame, composed of the level in play's rules.

#include <functional>
#include <vector>

#include "game/levels/LevelRecord.h"
#include "game/model/LevelInPlay.h"

namespace orchard::balance {

/// What a released chain did, as far as the time model needs it.
struct ChainEffect {
    /// Pieces that left the board (the chain's and its powers'), each refilled.
    int refills = 0;
    /// The most of them in one column.
    int fullestColumn = 0;
    /// The chain was long enough for a bonus.
    bool bonus = false;
    /// The last frame in which one of its pieces (or of its powers) scored.
    int lastScoringFrame = 0;
};

/// A random draw: 0 to n - 1.
using Draw = std::function<int(int n)>;

/// Releases `chain` (cells first to last, standing and not being cleared) on
/// `level` in frame `release` and plays its frames out as the scene does: the
/// bonus, then the chain's resolution; in every frame the spawner's one
/// refill (a piece of `kinds` at slot draw(5)), then every piece in the order
/// it was placed, each being cleared firing its power and scoring at its
/// first step and leaving 0.1 s later. A piece a power marks is cleared in
/// the same frame when it comes later in that order. Returns once nothing is
/// being cleared and no refill is waiting.
ChainEffect playChain(game::model::LevelInPlay& level, const std::vector<game::model::GridPos>& chain, int release,
                      const game::FruitSet& kinds, const Draw& draw);

/// The first fill as the spawner makes it, column by column from the bottom,
/// each piece of `kinds` at slot draw(5), then the record's frozen and power
/// pieces.
void fillLevel(game::model::LevelInPlay& level, const game::LevelRecord& record, const Draw& draw);

}  // namespace orchard::balance
