/*
 * Turns the flat list of game records into one summary per level and strategy, and prints the
 * summaries as a Markdown document. The order set while grouping carries through: the tables list
 * their rows as the summaries come, so nothing is sorted again when printing. The levels won by
 * nobody are worked out from the summaries, not the records, and serve both a section of their own
 * and the flags in the tables. Nothing is kept between calls; the text depends on the arguments
 * alone.
 */
#include "Report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>

namespace orchard::balance {

namespace {

// Takes its values by copy, so that sorting leaves the caller's list alone. An even count gives
// the mean of the middle two: 10, 20, 40, 70 has middle 2 and gives (20 + 40) / 2 = 30. An empty
// list gives 0.
double median(std::vector<int> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Rounds to the given number of decimals; snprintf cuts a text that would not fit the buffer
// instead of writing past it.
std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Whole percents, so small shares vanish: 1 win in 300 games prints as "0 %", though the level
// counts as won.
std::string percent(double fraction) { return fixed(100.0 * fraction, 0) + " %"; }

}  // namespace

std::vector<LevelSummary> summarise(const std::vector<GameRecord>& records) {
    // The map's key order, level and then strategy, becomes the order of the result. The groups
    // hold pointers into `records`, which outlives them, so no record is copied.
    std::map<std::pair<int, autoplay::Strategy>, std::vector<const GameRecord*>> groups;
    for (const GameRecord& record : records) groups[{record.setup.level, record.setup.strategy}].push_back(&record);
    std::vector<LevelSummary> summaries;
    for (const auto& [key, games] : groups) {
        LevelSummary summary;
        summary.level = key.first;
        summary.strategy = key.second;
        std::vector<int> scores;
        int chains = 0;
        for (const GameRecord* game : games) {
            const autoplay::GameResult& r = game->result;
            // The games of one level are taken to share a target; the last one read stands for the
            // group.
            summary.targetScore = r.targetScore;
            ++summary.games;
            summary.wins += r.won ? 1 : 0;
            summary.undecided += r.decided ? 0 : 1;
            // A game not won goes to slot 0 whatever stars its result holds, and the clamp keeps
            // the index inside the array. Each game adds to exactly one slot, so the four slots
            // sum to `games`.
            ++summary.stars[static_cast<std::size_t>(std::clamp(r.won ? r.stars : 0, 0, 3))];
            scores.push_back(r.score);
            chains += r.chains;
            summary.seconds += r.frames * static_cast<double>(kFrameTime);
        }
        summary.medianScore = median(scores);
        // A group exists only because a record was put in it, so `games` is at least 1 here. 57
        // chains in 10 games give 5.7.
        summary.chainsPerGame = static_cast<double>(chains) / summary.games;
        summaries.push_back(summary);
    }
    return summaries;
}

// A level counts as won as soon as one strategy has one win on it. If greedy wins level 3 and
// loses level 4, and hasty loses both, the result is level 4 alone.
std::vector<int> unwonLevels(const std::vector<LevelSummary>& summaries) {
    std::set<int> levels;
    std::set<int> won;
    for (const LevelSummary& summary : summaries) {
        levels.insert(summary.level);
        if (summary.wins > 0) won.insert(summary.level);
    }
    std::vector<int> unwon;
    // set_difference needs both ranges sorted, which the sets ensure; they also keep a level
    // played by several strategies from appearing twice.
    std::set_difference(levels.begin(), levels.end(), won.begin(), won.end(), std::back_inserter(unwon));
    return unwon;
}

void writeReport(std::ostream& out, const std::vector<LevelSummary>& summaries, const RunFacts& facts,
                 const std::string& chart) {
    // Each strategy once, in the order of the enumeration; this order is used for the list of
    // names and for the sequence of tables.
    std::set<autoplay::Strategy> strategies;
    int games = 0;
    int undecided = 0;
    double seconds = 0;
    for (const LevelSummary& summary : summaries) {
        strategies.insert(summary.strategy);
        games += summary.games;
        undecided += summary.undecided;
        seconds += summary.seconds;
    }
    std::string names;
    for (const autoplay::Strategy strategy : strategies)
        names += (names.empty() ? "" : ", ") + std::string(autoplay::nameOf(strategy));

    out << "# Level balance\n\n";
    if (facts.physics)
        out << "The autoplay bot played every level below through the real play scene, headless, with the pointer "
               "dragged along the chains it found on the board";
    else
        out << "The autoplay bot played every level below on the rules model: the first fill, the chains it "
               "found on the board, the powers and the refills as the real play scene makes them, from the same "
               "seeded random numbers in the same order, with the frames each chain takes in the scene (its "
               "drag, the pieces leaving, the refills falling under gravity) from a time model measured on the "
               "physics game (tools/balance/TimeModel.h; how these tables compare with the physics game's: "
               "docs/balance-model.md)";
    out << ", one fixed seed per game (seeds 1 to " << facts.seeds << "), strategies: " << names << ". " << games
        << " games.\n\n"
        << "- **greedy** draws the longest chain on the board; **powers** the chain with the most frozen and power "
           "pieces, then the longest; **hasty** the first chain of three it meets.\n"
        << "- Stars: 1 from the target score, 2 from 50 over it, 3 from 100 over it; a lost level counts as 0.\n"
        << "- Median / target: the median final score as a share of the target score.\n\n";

    // Taken over all strategies, so a level that one strategy never wins but another does is not
    // listed here, nor flagged in either table.
    const std::vector<int> unwon = unwonLevels(summaries);
    out << "## Levels no strategy wins\n\n";
    if (unwon.empty()) {
        out << "None: every level was won in at least one game.\n\n";
    } else {
        for (std::size_t i = 0; i < unwon.size(); ++i) out << (i ? ", " : "") << "**" << unwon[i] << "**";
        out << "\n\n";
    }
    if (undecided > 0) out << "**" << undecided << " games ran out of frames undecided.**\n\n";
    if (!chart.empty()) out << "![Win rate and median score against target by level](" << chart << ")\n\n";

    for (const autoplay::Strategy strategy : strategies) {
        out << "## " << autoplay::nameOf(strategy) << "\n\n"
            << "| Level | Target | Win rate | 0 ★ | 1 ★ | 2 ★ | 3 ★ | Median score | Median / target | Chains per game "
               "|\n"
            << "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
        // The summaries are scanned once per strategy; skipping the others' rows keeps the levels
        // of each table in the order of `summaries`.
        for (const LevelSummary& s : summaries) {
            if (s.strategy != strategy) continue;
            const bool flagged = std::find(unwon.begin(), unwon.end(), s.level) != unwon.end();
            // A target of 0 prints a dash, since there is nothing to divide by. Otherwise the
            // share may pass 100: a median of 1500 against a target of 1200 prints "125 %".
            out << "| " << (flagged ? "**" + std::to_string(s.level) + "** ⚑" : std::to_string(s.level)) << " | "
                << s.targetScore << " | " << percent(s.winRate()) << " | " << s.stars[0] << " | " << s.stars[1] << " | "
                << s.stars[2] << " | " << s.stars[3] << " | " << fixed(s.medianScore, 0) << " | "
                << (s.targetScore > 0 ? percent(s.medianScore / s.targetScore) : "–") << " | "
                << fixed(s.chainsPerGame, 1) << " |\n";
        }
        out << "\n";
    }

    out << "## Making it again\n\n"
        << "```\n"
        << facts.command << "\n```\n\n"
        << "The tables depend neither on the build type nor on the number of workers; only the timing below does. "
           "Every game can be watched in the window: `orchard-balance --replay LEVEL SEED STRATEGY --screenshot "
           "FILE.png`.";
    if (!facts.physics)
        out << " The window plays the physics game of that seed: the same board and the same chains as the "
               "model's game, but where the time model is off by a few frames its time can run out one chain "
               "earlier or later. `--physics` plays the whole report that way.";
    out << "\n\n";
    // Both speeds divide by a measured time, so each is printed only when its time is above 0.
    // 3600 simulated seconds in 4 s of wall time print as 900.
    if (facts.wallSeconds > 0) {
        out << "This run: " << facts.workers << " worker threads, " << fixed(facts.wallSeconds, 1) << " s wall time, "
            << fixed(seconds, 0) << " s of simulated play, " << fixed(seconds / facts.wallSeconds, 0)
            << " simulated seconds per wall second";
        if (facts.cpuSeconds > 0)
            out << ", " << fixed(seconds / facts.cpuSeconds, 0) << " simulated seconds per CPU second";
        out << "; the machine's load average was " << fixed(facts.loadAverage, 1) << " when it began.\n";
    }
}

}  // namespace orchard::balance
