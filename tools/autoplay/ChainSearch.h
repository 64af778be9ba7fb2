#pragma once
// Finds chains on the board as a player could draw them: simple paths
// through neighbouring cells (diagonals count) of pieces of one kind. The
// search is depth first and bounded in work, so that a large region of one
// kind cannot make it explode; what it returns is always a valid path.

#include <vector>

#include "game/model/Board.h"

namespace orchard::autoplay {

/// A grid cell: column 0..6, height index 0..8 from the bottom.
using Cell = game::model::GridPos;
using game::model::kBoardCells;
using game::model::kColumns;
using game::model::kHeights;

/// What makes one chain better than another.
enum class Prefer {
    /// The longer chain.
    Length,
    /// More frozen and power pieces in a chain of three or more (a shorter
    /// one thaws and fires nothing), then the longer chain.
    Specials,
    /// A chain with a frozen member, then the longer chain.
    AnyFrozen,
};

struct ChainGoal {
    /// Paths are not drawn longer than this.
    int maxLength = kBoardCells;
    /// With Prefer::Length the first chain of maxLength ends the search,
    /// since nothing can beat it.
    Prefer prefer = Prefer::Length;
};

/// The best chain for `goal` that the bounded search meets, first cell to
/// last; a single cell when no two neighbours share a kind, empty only on an
/// empty board.
std::vector<Cell> findChain(const game::model::Board& board, const ChainGoal& goal);

}  // namespace orchard::autoplay
