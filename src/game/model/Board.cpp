/*
 * Counts occupied cells by scanning the whole grid at each call, keeping no total.
 */
#include "game/model/Board.h"

#include <algorithm>

namespace orchard::game::model {

int Board::pieceCount() const {
    return static_cast<int>(
        std::count_if(cells_.begin(), cells_.end(), [](const Cell& cell) { return !cell.empty(); }));
}

}  // namespace orchard::game::model
