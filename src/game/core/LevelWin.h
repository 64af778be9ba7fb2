#pragma once
// What a won level pays and keeps, applied in the frame the level is decided,
// before any panel shows: a scene without the win panel pays and saves alike.

namespace orchard::engine {
class Engine;
}

namespace orchard::game {

class GameSession;

/// Pays and records the win of the level in play of `game` with `stars`: the
/// score goes to the coin balance, the best score rises, the level list
/// records the win (best score, stars, the next level unlocked) and is
/// written with saveLevelList(). The play state keeps the outcome.
void payAndRecordWin(engine::Engine& engine, GameSession& game, int stars);

/// Writes the level list of `game`'s play state to the level list file of
/// `engine`'s data folder and logs "saved!". When there is no list or the
/// file cannot be written the player is told in a toast and false is
/// returned; the records keep their values.
bool saveLevelList(engine::Engine& engine, GameSession& game);

}  // namespace orchard::game
