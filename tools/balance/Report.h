#pragma once
// The balance report: per level and strategy, how often the bot wins, the
// stars it gets, its median score against the target and the chains it
// draws per game, with the levels that no strategy of the run wins flagged.

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

#include "HeadlessGame.h"

namespace orchard::balance {

struct LevelSummary {
    int level = 1;
    autoplay::Strategy strategy = autoplay::Strategy::Greedy;
    int targetScore = 0;
    int games = 0;
    int wins = 0;
    /// Games that ended with 0 (lost), 1, 2 and 3 stars.
    std::array<int, 4> stars{};
    double medianScore = 0;
    double chainsPerGame = 0;
    /// Games that ran out of frames undecided (a fault of the game or the bot).
    int undecided = 0;
    /// Simulated seconds of play, over all games.
    double seconds = 0;

    double winRate() const { return games > 0 ? static_cast<double>(wins) / games : 0.0; }
};

/// One summary per level and strategy present in `records`, ordered by
/// level, then strategy.
std::vector<LevelSummary> summarise(const std::vector<GameRecord>& records);

/// The levels of `summaries` that no strategy won in any game.
std::vector<int> unwonLevels(const std::vector<LevelSummary>& summaries);

/// How the report was made and how fast, for its closing section.
struct RunFacts {
    /// The command line that makes the report again.
    std::string command;
    int seeds = 0;
    int workers = 1;
    double wallSeconds = 0;
    /// CPU seconds of the run (its worker threads).
    double cpuSeconds = 0;
    /// The machine's one-minute load average when the run began.
    double loadAverage = 0;
    /// The games went through the real play scene (--physics), not the rules model.
    bool physics = false;
};

/// The report as Markdown; `chart` names the chart file to show, when any.
void writeReport(std::ostream& out, const std::vector<LevelSummary>& summaries, const RunFacts& facts,
                 const std::string& chart);

}  // namespace orchard::balance
