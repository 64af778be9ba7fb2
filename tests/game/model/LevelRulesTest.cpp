// How a level ends: the countdown's last moment, win or loss, and the stars.

#include <gtest/gtest.h>

#include "game/model/LevelRules.h"

namespace orchard::game::model {
namespace {

// Exactly zero still counts as time left; the smallest step below it ends the level.
TEST(LevelRules, TheLevelIsDecidedOnlyBelowZero) {
    EXPECT_FALSE(timeIsUp(0.5f));
    EXPECT_FALSE(timeIsUp(0.0f));
    EXPECT_TRUE(timeIsUp(-0.001f));
}

// Reaching the target is enough to win. With 1300, a margin of 0 to 49 gives one star, 50 to 99
// two, and 100 or more three; 1299 loses and gets none.
TEST(LevelRules, TheMarginOverTheTargetGivesTheStars) {
    struct Case {
        int score;
        bool won;
        int stars;
    };
    constexpr int target = 1300;
    for (const Case& c : {Case{0, false, 0}, Case{1299, false, 0}, Case{1300, true, 1}, Case{1349, true, 1},
                          Case{1350, true, 2}, Case{1399, true, 2}, Case{1400, true, 3}, Case{9000, true, 3}}) {
        SCOPED_TRACE(c.score);
        const LevelOutcome outcome = decideLevel(c.score, target);
        EXPECT_EQ(outcome.won, c.won);
        EXPECT_EQ(outcome.stars, c.stars);
    }
}

}  // namespace
}  // namespace orchard::game::model
