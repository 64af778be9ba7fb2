#pragma once
// How the board fills and refills: which pieces of the first fill may start
// special, which pieces fall when one leaves, and the cell a refill piece
// lands on.

#include <algorithm>

#include "game/model/Grid.h"

namespace orchard::game::model {

/// Only this many pieces at the head of the first fill may start frozen or
/// with a power.
inline constexpr int kMarkablePieces = 49;

/// Gives `count` pieces among the first of the first fill's `pieces` (at
/// most kMarkablePieces) their special: a position is drawn with `draw(n)`
/// (0 to n - 1) until one that is still `plain(i)` comes up, and `mark(i)`
/// makes it special. No more are marked than there are plain ones, so a
/// level asking for too many, or a board left part-built, does not draw for
/// ever; nothing is drawn when `count` < 1.
template <class Plain, class Mark, class Draw>
void markStartSpecials(int count, int pieces, const Plain& plain, const Mark& mark, Draw&& draw) {
    if (count < 1) return;
    const int candidates = std::min(kMarkablePieces, pieces);
    int plainOnes = 0;
    for (int i = 0; i < candidates; ++i) plainOnes += plain(i) ? 1 : 0;
    for (int marked = 0; marked < std::min(count, plainOnes);) {
        const int drawn = draw(candidates);
        if (!plain(drawn)) continue;
        mark(drawn);
        ++marked;
    }
}

/// Whether the piece standing on `at` falls one cell when the piece standing
/// on `leaving` leaves the board: it is in the same column, on or above that
/// cell. Both are where the pieces stand now, by the grid, not by the physics.
constexpr bool fallsAfterLeaving(GridPos leaving, GridPos at) {
    return at.column == leaving.column && at.height >= leaving.height;
}

/// The cell a refill of `column` lands on: on top of the `standing` pieces
/// still on the board in that column.
constexpr GridPos refillCell(int column, int standing) { return {column, standing}; }

}  // namespace orchard::game::model
