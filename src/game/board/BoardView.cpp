/*
 * Answers questions about the board by scanning the play state's piece handles, each resolved
 * through Piece::of.
 */
#include "game/board/BoardView.h"

#include "game/board/Piece.h"
#include "game/session/GameSession.h"

namespace orchard::game {

engine::ObjectHandle pieceOn(const PlayState& play, model::GridPos cell) {
    engine::ObjectHandle found;
    for (const engine::ObjectHandle& handle : play.pieces) {
        const Piece* piece = Piece::of(handle);
        // No early exit: if two listed pieces match, the later one wins.
        if (piece != nullptr && !piece->toClear() && piece->cell() == cell) found = handle;
    }
    return found;
}

bool boardSettled(const GameSession& game) {
    if (!game.refills.empty() || game.play.pieces.size() != model::kBoardCells) return false;
    for (const engine::ObjectHandle& handle : game.play.pieces) {
        const Piece* piece = Piece::of(handle);
        // atRest is also false for a piece being cleared, even a motionless one.
        if (piece == nullptr || !piece->atRest()) return false;
    }
    return true;
}

}  // namespace orchard::game
