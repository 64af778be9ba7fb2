#pragma once
// Plays many games on every core: each worker is a thread that plays the
// seeds of one level and strategy in turn, every game on its own model or
// its own app and session, so games on different threads never meet. The longest levels
// start first, so that no core is left with a long level at the end.

#include <functional>
#include <stdexcept>
#include <vector>

#include "HeadlessGame.h"

namespace orchard::balance {

/// A game failed; the message names what went wrong.
class WorkerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Plays one game: playModel, or playHeadless for the physics game.
using PlayGame = std::function<GameRecord(const GameSetup&)>;

/// Called after every finished game with the games done so far.
using Progress = std::function<void(std::size_t done, std::size_t total)>;

/// Plays every game of `setups` with `play` on at most `workers` threads at a time.
/// @returns one record per setup, ordered by level, strategy, then seed.
/// @throws WorkerError when a game fails (the other workers stop after
///         their game in progress).
std::vector<GameRecord> playAll(const std::vector<GameSetup>& setups, int workers, const PlayGame& play,
                                const Progress& progress = {});

}  // namespace orchard::balance
