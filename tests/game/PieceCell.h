#pragma once
// Where a test reads a piece: the cell the board keeps for it (Piece::cell()),
// in the form of the scene field that says where a piece starts.

#include "engine/Math.h"
#include "game/board/Piece.h"

namespace orchard::game::test {

/// The cell `piece` goes by on the board, x the column and y the height.
inline engine::Vec2 gridOf(const Piece& piece) {
    const model::GridPos at = piece.cell();
    return {static_cast<float>(at.column), static_cast<float>(at.height)};
}

}  // namespace orchard::game::test
