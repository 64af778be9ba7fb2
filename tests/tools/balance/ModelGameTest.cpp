// The balance report's model game: one chain played out on a hand-laid board
// (its points, refills and the frame its last piece scores), a level decided
// at its time, the physics game of the same seed played again, the same seed
// giving the same game, and the report's tables whatever the workers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ChainTurn.h"
#include "HeadlessGame.h"
#include "ModelGame.h"
#include "RecordLine.h"
#include "Report.h"
#include "TimeModel.h"
#include "Workers.h"

namespace orchard::balance {
namespace {

using autoplay::Strategy;
using game::model::Cell;
using game::model::GridPos;
using game::model::kColumns;
using game::model::kHeights;
using game::model::Special;

const game::FruitSet kKinds{1, 2, 3, 4, 5};

struct ChainCase {
    const char* name;
    /// The chain, kind 1; every other piece is a plain 5.
    std::vector<GridPos> chain;
    /// Specials on the board.
    std::map<GridPos, Special> specials;
    /// A cell placed after all the others (later in the order the pieces are stepped).
    std::optional<GridPos> placedLast;
    /// The first value of the draws, which count up from it.
    int firstDraw = 0;
    int score = 0;
    int refills = 0;
    int fullestColumn = 0;
    bool bonus = false;
    /// Frames after the release in which the last piece scores.
    int lastScoringAfter = 0;
};

class ChainTurnTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainTurnTest, ScoresRefillsAndTimesTheChain) {
    const ChainCase& c = GetParam();
    game::model::LevelInPlay level;
    const auto place = [&](GridPos at) {
        const bool member = std::ranges::find(c.chain, at) != c.chain.end();
        const auto special = c.specials.find(at);
        level.place(at, Cell::piece(member ? 1 : 5, special != c.specials.end() ? special->second : Special::Plain));
    };
    for (int column = 0; column < kColumns; ++column)
        for (int height = 0; height < kHeights; ++height)
            if (GridPos{column, height} != c.placedLast) place({column, height});
    if (c.placedLast) place(*c.placedLast);
    int next = c.firstDraw;
    const Draw draw = [&next](int n) { return next++ % n; };

    const ChainEffect effect = playChain(level, c.chain, 1000, kKinds, draw);
    EXPECT_EQ(level.score().points(), c.score);
    EXPECT_EQ(effect.refills, c.refills);
    EXPECT_EQ(effect.fullestColumn, c.fullestColumn);
    EXPECT_EQ(effect.bonus, c.bonus);
    EXPECT_EQ(effect.lastScoringFrame, 1000 + c.lastScoringAfter);
    EXPECT_EQ(level.pieceCount(), kColumns * kHeights) << "every piece that left was refilled";
    for (int column = 0; column < kColumns; ++column)
        for (int height = 0; height < kHeights; ++height)
            EXPECT_FALSE(level.clearing({column, height})) << column << ", " << height;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChainTurnTest,
    ::testing::Values(
        // Three in column 0 score 10 each; the column is refilled on top.
        ChainCase{"three", {{0, 0}, {0, 1}, {0, 2}}, {}, {}, 0, 30, 3, 3, false, 0},
        // Six in a row: 20 each and a bonus of 100; one refill per column.
        ChainCase{"six", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, {}, {}, 0, 220, 6, 1, true, 0},
        // A line power in the chain: its axis draw 0 clears column 0, 6 more at 10.
        ChainCase{
            "line along its column", {{0, 0}, {0, 1}, {0, 2}}, {{{0, 1}, Special::Line}}, {}, 0, 90, 9, 9, false, 0},
        // The same with the draw 1: row 1, six pieces in six other columns.
        ChainCase{"line along its row", {{0, 0}, {0, 1}, {0, 2}}, {{{0, 1}, Special::Line}}, {}, 1, 90, 9, 3, false, 0},
        // A frozen member thaws and stays; the other two clear.
        ChainCase{
            "with a frozen member", {{0, 0}, {0, 1}, {0, 2}}, {{{0, 1}, Special::Frozen}}, {}, 0, 20, 2, 2, false, 0},
        // Two plain pieces cost 5 each, the score stays at 0.
        ChainCase{"two", {{0, 0}, {0, 1}}, {}, {}, 0, 0, 2, 2, false, 0},
        // A cross power placed last clears column 3 and the plain pieces of row 2;
        // the line power it takes at (3, 5) was placed before it, so it fires a
        // frame later (its draw 0: column 3, all clearing already).
        ChainCase{"cross firing a line placed before it",
                  {{3, 0}, {3, 1}, {3, 2}},
                  {{{3, 2}, Special::Cross}, {{3, 5}, Special::Line}},
                  GridPos{3, 2},
                  0,
                  150,
                  15,
                  9,
                  false,
                  1}),
    [](const ::testing::TestParamInfo<ChainCase>& param) {
        std::string name = param.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

game::LevelRecord levelOf(float timeLimit, int targetScore) {
    game::LevelRecord record;
    record.level = 1;
    record.timeLimit = timeLimit;
    record.targetScore = targetScore;
    *record.fruitKinds = kKinds;
    return record;
}

TEST(ModelGame, IsDecidedWhenItsTimeRunsOut) {
    // One second of countdown from frame 164: 61 frames until it is below 0.
    // The first chain is drawn in time, the second would end after it.
    const autoplay::GameResult won = playModelLevel(levelOf(1.0f, 10), 1, Strategy::Greedy);
    EXPECT_TRUE(won.decided);
    EXPECT_EQ(won.frames, 163 + 61);
    EXPECT_EQ(won.chains, 1);
    EXPECT_GE(won.score, 30);
    EXPECT_TRUE(won.won);
    EXPECT_EQ(won.stars, won.score < 60 ? 1 : won.score < 110 ? 2 : 3);

    const autoplay::GameResult lost = playModelLevel(levelOf(1.0f, won.score + 1), 1, Strategy::Greedy);
    EXPECT_EQ(lost.score, won.score) << "the same seed plays the same chain";
    EXPECT_FALSE(lost.won);
    EXPECT_EQ(lost.stars, 0);

    const autoplay::GameResult noTime = playModelLevel(levelOf(0.0f, 0), 1, Strategy::Greedy);
    EXPECT_EQ(noTime.chains, 0);
    EXPECT_EQ(noTime.frames, 164);
    EXPECT_TRUE(noTime.won) << "a score of 0 reaches a target of 0";
}

TEST(ModelGame, PlaysThePhysicsGameOfTheSameSeed) {
    // The same first fill, chains, powers and refills from the same draws: in
    // this game the time model is close enough for the same chains to fit.
    const GameRecord model = playModel({1, 1, Strategy::Greedy});
    const GameRecord physics = playHeadless({1, 1, Strategy::Greedy}, {}, true);
    EXPECT_EQ(model.result.score, physics.result.score);
    EXPECT_EQ(model.result.chains, physics.result.chains);
    EXPECT_EQ(model.result.frames, physics.result.frames);
    EXPECT_EQ(model.result.won, physics.result.won);

    // The time model against the physics game's own chains.
    ASSERT_EQ(physics.chainTimings.size(), static_cast<std::size_t>(physics.result.chains - 1));
    double error = 0;
    for (const autoplay::ChainTiming& chain : physics.chainTimings) {
        EXPECT_EQ(chain.dragFrames, timing::dragFrames(chain.members));
        int refills = 0;
        int fullest = 0;
        for (const int column : chain.refills) {
            refills += column;
            fullest = std::max(fullest, column);
        }
        EXPECT_EQ(refills, static_cast<int>(chain.refillOrder.size()));
        const bool bonus = game::model::chainBonus(chain.members).points > 0;
        error += chain.restFrames - timing::framesToRest(refills, fullest, bonus);
    }
    EXPECT_LT(std::abs(error / static_cast<double>(physics.chainTimings.size())), 3.0)
        << "the mean error of the wait after a chain, frames";
}

TEST(ModelGame, TheSameSeedGivesTheSameGame) {
    for (const Strategy strategy : autoplay::kStrategies) {
        const GameRecord first = playModel({30, 4, strategy});
        EXPECT_EQ(toLine(first), toLine(playModel({30, 4, strategy})));
        EXPECT_NE(toLine(first).substr(std::string("30 4 ").size()),
                  toLine(playModel({30, 5, strategy})).substr(std::string("30 5 ").size()))
            << "another seed, another game";
    }
}

TEST(ModelGame, TheReportsTablesAreTheSameWhateverTheWorkers) {
    std::vector<GameSetup> setups;
    for (int level = 1; level <= 8; ++level)
        for (const Strategy strategy : autoplay::kStrategies)
            for (std::uint32_t seed = 1; seed <= 5; ++seed) setups.push_back({level, seed, strategy});
    const auto reportWith = [&](int workers) {
        std::ostringstream report;
        writeReport(report, summarise(playAll(setups, workers, playModel)), {}, "");
        return report.str();
    };
    const std::string one = reportWith(1);
    EXPECT_EQ(one, reportWith(4));
    EXPECT_EQ(one, reportWith(15));
    EXPECT_NE(one.find("| 8 | 1200 |"), std::string::npos) << one;
}

}  // namespace
}  // namespace orchard::balance
