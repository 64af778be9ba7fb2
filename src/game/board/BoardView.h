#pragma once
// The pieces of the play in progress seen from the board: which piece object
// stands on a cell, and whether the board has come to rest. What stands on
// each cell is the level in play's (PlayState::levelInPlay.board()).

#include "engine/ObjectHandle.h"
#include "game/model/Grid.h"

namespace orchard::game {

class GameSession;
struct PlayState;

/// The listed piece on `cell` that is not being cleared; empty when none.
engine::ObjectHandle pieceOn(const PlayState& play, model::GridPos cell);
/// The board is full (7 x 9 listed pieces), no refill is queued and every
/// piece is at rest: what a player, the bot or a test waits for before the
/// next move.
bool boardSettled(const GameSession& game);

}  // namespace orchard::game
