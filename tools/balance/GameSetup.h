#pragma once
// One game of the balance report, as the report names it (a level of the
// default table, a seed and a strategy), and what came of it.

#include <cstdint>
#include <vector>

#include "Bot.h"
#include "game/levels/LevelRecord.h"
#include "Strategy.h"

namespace orchard::balance {

/// The record of `level` in the default table, which is built once for the
/// whole run; nullptr when the table has no such level.
const game::LevelRecord* defaultLevel(int level);

struct GameSetup {
    int level = 1;
    std::uint32_t seed = 1;
    autoplay::Strategy strategy = autoplay::Strategy::Greedy;
    friend bool operator==(const GameSetup&, const GameSetup&) = default;
};

struct GameRecord {
    GameSetup setup;
    autoplay::GameResult result;
    /// How long each chain took, when the game was timed (a physics game with --chains).
    std::vector<autoplay::ChainTiming> chainTimings;
};

}  // namespace orchard::balance
