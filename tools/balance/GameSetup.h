#pragma once
// One game of the balance report, as the report names it (a level of the
// default table, a seed and a strategy), and what came of it.

#include <cstdint>

#include "Bot.h"
#include "Strategy.h"

namespace orchard::balance {

struct GameSetup {
    int level = 1;
    std::uint32_t seed = 1;
    autoplay::Strategy strategy = autoplay::Strategy::Greedy;
    friend bool operator==(const GameSetup&, const GameSetup&) = default;
};

struct GameRecord {
    GameSetup setup;
    autoplay::GameResult result;
};

}  // namespace orchard::balance
