// The balance report of a tiny run: the same games give the same figures on
// worker threads and on this one, and every figure agrees with the games
// and with the rules (level 1: target 500, 61 s after a 2.7 s start delay).

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "Options.h"
#include "RecordLine.h"
#include "Report.h"
#include "Workers.h"

namespace orchard::balance {
namespace {

using autoplay::Strategy;

// Turns records into their text lines, so that whole games can be compared at once and a mismatch
// prints readable figures. The order of the records is kept, so a different order also counts as a
// difference.
std::vector<std::string> linesOf(const std::vector<GameRecord>& records) {
    std::vector<std::string> lines;
    for (const GameRecord& record : records) lines.push_back(toLine(record));
    return lines;
}

// The star rule for a target of 500, written out independently of the game: 499 gives 0, 500 gives
// 1, 550 gives 2 and 600 gives 3.
int starsByRule(int score) { return score < 500 ? 0 : score < 550 ? 1 : score < 600 ? 2 : 3; }

// Plays the same two games with two workers and with one, then checks the records, the summary and
// the printed report against each other.
TEST(BalanceReport, ATinyPhysicsRunIsReproducibleAndItsFiguresAgree) {
    // The lambda supplies the default arguments of playHeadless(), which a plain function pointer
    // would not carry.
    const PlayGame physics = [](const GameSetup& setup) { return playHeadless(setup); };
    // Seed 2 is listed first on purpose: the ordering check below would prove nothing if the
    // setups were already sorted.
    const std::vector<GameSetup> setups{{1, 2, Strategy::Greedy}, {1, 1, Strategy::Greedy}};
    const std::vector<GameRecord> first = playAll(setups, 2, physics);
    const std::vector<GameRecord> second = playAll(setups, 1, physics);
    // Stops the test before first[0] and first[1] are used on a shorter list.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(linesOf(first), linesOf(second));
    EXPECT_EQ(toLine(first[0]), toLine(playHeadless({1, 1, Strategy::Greedy})))
        << "a worker plays the game this process plays";
    EXPECT_EQ(first[0].setup.seed, 1u) << "records come ordered by seed";

    for (const GameRecord& game : first) {
        const autoplay::GameResult& r = game.result;
        EXPECT_TRUE(r.decided);
        EXPECT_EQ(r.targetScore, 500);
        // Reaching the target exactly is a win.
        EXPECT_EQ(r.won, r.score >= 500);
        EXPECT_EQ(r.stars, starsByRule(r.score));
        EXPECT_GT(r.chains, 0);
        // The countdown runs its 61 s after the start delay; the decision follows at once.
        EXPECT_GE(r.frames, (61 + 2.7) * 60);
        // One second of slack: the game must end between frame 3822 and frame 3882.
        EXPECT_LE(r.frames, (61 + 2.7 + 1) * 60);
    }

    const std::vector<LevelSummary> summaries = summarise(first);
    // Both games share level and strategy, so they fall into one summary.
    ASSERT_EQ(summaries.size(), 1u);
    const LevelSummary& s = summaries.front();
    EXPECT_EQ(s.games, 2);
    // The index is the number of stars, 0 to 3, and each game is counted once.
    EXPECT_EQ(s.stars[0] + s.stars[1] + s.stars[2] + s.stars[3], 2);
    // A win earns at least one star and a loss none, so the wins are the games outside stars[0].
    EXPECT_EQ(s.wins, s.stars[1] + s.stars[2] + s.stars[3]);
    // The median of two scores is their mean. Dividing by 2.0 keeps the half: 700 and 755 give
    // 727.5.
    EXPECT_DOUBLE_EQ(s.medianScore, (first[0].result.score + first[1].result.score) / 2.0);
    EXPECT_DOUBLE_EQ(s.chainsPerGame, (first[0].result.chains + first[1].result.chains) / 2.0);

    std::ostringstream report;
    writeReport(report, summaries, {}, "");
    std::ostringstream again;
    writeReport(again, summarise(second), {}, "");
    EXPECT_EQ(report.str(), again.str());
    std::ostringstream row;
    // With two games each win is worth 50 %, so one win prints as 50 %.
    row << "| 1 | 500 | " << 50 * s.wins << " % | " << s.stars[0] << " | " << s.stars[1] << " | " << s.stars[2] << " | "
        << s.stars[3] << " |";
    EXPECT_NE(report.str().find(row.str()), std::string::npos) << report.str();
}

// Builds a record without playing, always with seed 1 and a target of 1000. The won flag is taken
// as given and not derived from the score, so callers have to pass a pair that fits.
GameRecord game(int level, Strategy strategy, bool won, int score) {
    GameRecord record;
    record.setup = {level, 1, strategy};
    record.result = {true, won, won ? 1 : 0, score, 1000, 10, 600};
    return record;
}

TEST(BalanceReport, FlagsTheLevelsThatNoStrategyWins) {
    const std::vector<GameRecord> records{
        game(4, Strategy::Greedy, false, 900), game(4, Strategy::Hasty, false, 800),  // never won
        game(5, Strategy::Greedy, false, 900), game(5, Strategy::Hasty, true, 1000),  // one strategy wins
        game(6, Strategy::Greedy, true, 1200),
    };
    const std::vector<LevelSummary> summaries = summarise(records);
    // Level 5 is not listed because one winning strategy is enough; level 4 loses with both of its
    // strategies.
    EXPECT_EQ(unwonLevels(summaries), std::vector<int>{4});
    std::ostringstream report;
    writeReport(report, summaries, {}, "");
    EXPECT_NE(report.str().find("## Levels no strategy wins\n\n**4**\n"), std::string::npos) << report.str();
    // An unwon level is also marked in its table row, here with its target of 1000 and a win rate
    // of 0 %.
    EXPECT_NE(report.str().find("| **4** ⚑ | 1000 | 0 % |"), std::string::npos);
}

TEST(BalanceOptions, ReadsLevelsSeedsAndStrategies) {
    const Options options =
        parseOptions({"--levels", "1,5-6", "--seeds", "3", "--strategy", "hasty,greedy", "--jobs", "2"});
    EXPECT_EQ(options.levels, (std::vector<int>{1, 5, 6}));
    // A single number is a count starting from seed 1, so 3 means 1, 2 and 3. A range such as 7-8
    // below names the seeds themselves.
    EXPECT_EQ(options.seeds, (std::vector<std::uint32_t>{1, 2, 3}));
    // The strategies keep the order in which they were given.
    EXPECT_EQ(options.strategies, (std::vector<Strategy>{Strategy::Hasty, Strategy::Greedy}));
    EXPECT_EQ(parseOptions({"--seeds", "7-8"}).seeds, (std::vector<std::uint32_t>{7, 8}));
    // Without --levels all 84 levels are chosen, which is why 85 is refused below.
    EXPECT_EQ(parseOptions({}).levels.size(), 84u);
    EXPECT_FALSE(parseOptions({}).physics) << "the report plays on the model unless asked";
    EXPECT_TRUE(parseOptions({"--physics", "--jobs", "3"}).physics);
    EXPECT_TRUE(parseOptions({"--help"}).help);
    EXPECT_EQ(parseOptions({"--games", "g.txt"}).games, std::filesystem::path("g.txt"));
    EXPECT_EQ(parseOptions({"--physics", "--chains", "c.txt"}).chains, std::filesystem::path("c.txt"));
    const Options replay = parseOptions({"--replay", "12", "3", "powers", "--screenshot", "x.png"});
    // Guards the dereference on the next line, as the replay setup is optional.
    ASSERT_TRUE(replay.replay);
    EXPECT_EQ(*replay.replay, (GameSetup{12, 3, Strategy::Powers}));

    // Covers values out of range, a reversed range, an unknown strategy or option, and missing
    // values. Two entries are wrong only because of what they lack: --screenshot is accepted above
    // with --replay, and --chains with --physics.
    for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>>{{"--levels", "0-3"},
                                                                                       {"--levels", "85"},
                                                                                       {"--levels", "5-2"},
                                                                                       {"--seeds", "0"},
                                                                                       {"--seeds", "1-99999999"},
                                                                                       {"--strategy", "lucky"},
                                                                                       {"--replay", "1", "1"},
                                                                                       {"--screenshot", "x.png"},
                                                                                       {"--jobs"},
                                                                                       {"--chains", "c.txt"},
                                                                                       {"--colour"}})
        EXPECT_THROW(parseOptions(wrong), UsageError) << wrong.front();
}

}  // namespace
}  // namespace orchard::balance
