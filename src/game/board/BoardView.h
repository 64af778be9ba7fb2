#pragma once
// The board of the play in progress as the rules model sees it, read from
// the pieces: which kind, ice and power stands on each cell. The pieces are
// where the physics put them; a piece's grid position says which cell it
// holds.

#include "engine/ObjectHandle.h"
#include "game/model/Board.h"

namespace orchard::game {

class GameSession;
struct PlayState;

/// The cells of the listed pieces of `play`; pieces being cleared and pieces
/// off the grid are left out.
model::Board boardOf(const PlayState& play);
/// The listed piece on `cell` that is not being cleared; empty when none.
engine::ObjectHandle pieceOn(const PlayState& play, model::GridPos cell);
/// The board is full (7 x 9 listed pieces), no refill is queued and every
/// piece is at rest: what a player, the bot or a test waits for before the
/// next move.
bool boardSettled(const GameSession& game);

}  // namespace orchard::game
