#pragma once
// orchard-balance's command line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "HeadlessGame.h"

namespace orchard::balance {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    std::vector<int> levels;
    std::vector<std::uint32_t> seeds;
    std::vector<autoplay::Strategy> strategies{autoplay::Strategy::Greedy};
    int jobs = 1;
    std::optional<std::filesystem::path> report;
    std::optional<std::filesystem::path> chart;
    /// --games FILE: every game's record line (RecordLine.h), to compare runs game by game.
    std::optional<std::filesystem::path> games;
    /// --chains FILE, with --physics: how long each chain took (RecordLine.h),
    /// what the time model is fitted on (tools/balance/fit-time-model).
    std::optional<std::filesystem::path> chains;
    /// Plays the report's games through the real play scene headless (the
    /// physics game) instead of on the rules model.
    bool physics = false;
    /// --help: the usage on stdout, nothing played.
    bool help = false;
    /// --replay LEVEL SEED STRATEGY: one game in the window instead of a report.
    std::optional<GameSetup> replay;
    std::optional<std::filesystem::path> screenshot;
    /// With --replay: play the game headless and write it to this replay file.
    std::optional<std::filesystem::path> record;
};

/// --levels 1-84 (a list such as 1,5,10-12), --seeds 20 (seeds 1 to 20, or a
/// range such as 5-9), --strategy greedy (a list, or "all"), --jobs N (every
/// core), --out FILE.md (stdout), --chart FILE.svg, --games FILE, --physics [--chains FILE]; or --replay
/// LEVEL SEED STRATEGY [--screenshot FILE.png | --record FILE]. Defaults in brackets.
/// @throws UsageError naming what is wrong.
Options parseOptions(const std::vector<std::string>& arguments);

inline constexpr const char* kUsage =
    "usage: orchard-balance [--help] [--levels 1-84] [--seeds 20 | A-B] [--strategy greedy|powers|hasty|all[,...]]\n"
    "                       [--jobs N] [--out REPORT.md] [--chart CHART.svg] [--games LINES.txt]\n"
    "                       [--physics [--chains TIMINGS.txt]]\n"
    "       orchard-balance --replay LEVEL SEED STRATEGY [--screenshot FILE.png | --record REPLAY.txt]\n"
    "The report's games are played on the rules model, with a time model measured on the physics\n"
    "game; --physics plays them through the real play scene headless instead (far slower).\n"
    "--replay plays the physics game of that level, seed and strategy in the window, and --record\n"
    "writes it as a replay file: the same chains as the model's game, but the time can run out\n"
    "a chain earlier or later. --chains writes how long each chain of the physics game took, what\n"
    "tools/balance/fit-time-model fits the time model on.\n";

}  // namespace orchard::balance
