#pragma once
// Plays many games on every core. The play state is class-level, so games
// cannot share a process at once: each worker is a child process that plays
// the seeds of one level and strategy in turn and writes a line per game to
// a pipe. The longest levels start first, so that no core is left with a
// long level at the end.

#include <functional>
#include <stdexcept>
#include <vector>

#include "HeadlessGame.h"

namespace orchard::balance {

/// A worker died, failed or wrote something that is not a game record.
class WorkerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Called after every finished game with the games done so far.
using Progress = std::function<void(std::size_t done, std::size_t total)>;

/// Plays every game of `setups` in at most `workers` processes at a time.
/// @returns one record per setup, ordered by level, strategy, then seed.
/// @throws WorkerError when a worker does not deliver every game it was given.
std::vector<GameRecord> playAll(const std::vector<GameSetup>& setups, int workers, const Progress& progress = {});

}  // namespace orchard::balance
