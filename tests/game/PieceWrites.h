#pragma once
// A test's writes to the pieces of a board go to the board that holds what
// they are made of (PlayState::levelInPlay), at the cell each stands on.

#include "game/board/Piece.h"
#include "game/model/Board.h"
#include "game/session/GameSession.h"

namespace orchard::game::test {

/// Marks `piece` for clearing, as a released chain or a power does.
inline void markClearing(Piece& piece) { session(piece).play.levelInPlay.markClearing(piece.standingCell()); }

/// Makes `piece` of `kind` carrying `special`, keeping its place on the board.
inline void arrange(Piece& piece, int kind, model::Special special) {
    session(piece).play.levelInPlay.arrange(piece.standingCell(), model::Cell::piece(kind, special));
}

/// Gives `piece` `special`, keeping its kind.
inline void setSpecial(Piece& piece, model::Special special) { arrange(piece, piece.contents().kind, special); }

}  // namespace orchard::game::test
