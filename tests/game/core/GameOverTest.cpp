// The level timer: start delay, countdown with the time bar, pause, and the
// one decision when the time is used up.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "CoreTestSupport.h"
#include "engine/World.h"
#include "game/core/GameOver.h"
#include "game/core/GlobalValues.h"
#include "game/shell/TraverseScreenScript.h"

namespace orchard::game::test {
namespace {

// One frame at 60 frames per second. Tolerances below are given in frames, because the countdown
// moves a whole frame at a time and can miss an exact time by that much.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDelay = 2.7f;
constexpr int kTarget = 500;

class LevelTimer : public CoreTest {
protected:
    void startLevel(float limitTime) {
        // The globals must be in place before startApp: loading the scene runs the level setup,
        // which copies the limit out of this record.
        GlobalValues::Maps = std::make_shared<MapList>(MapList{makeLevel(1, kTarget, limitTime)});
        GlobalValues::level = 1;
        TraverseScreenScript::isMusic = true;
        startApp("timer");
    }

    /// Runs frames until the start delay is over.
    void passStartDelay() {
        // The delay takes about 162 frames (2.7 s at 60 per second). The cap of 400 turns a clock
        // that does not start into a failure instead of an endless loop.
        ASSERT_TRUE(app().stepUntil([] { return GlobalValues::cdstart; }, 400));
    }
    /// Runs frames until the level is decided.
    void runToDecision() {
        ASSERT_TRUE(app().stepUntil([this] { return clock().gameover; }, 2000));
    }

    // Looked up again on each call, so the reference is still the right one after a scene reload
    // has built new objects.
    GameOver& clock() { return *object("clock").getComponent<GameOver>(); }
    engine::GameObject& bar() { return object("TimeBar"); }
};

TEST_F(LevelTimer, StartHidesTheGameOverScreenAndHoldsTheClockForTheDelay) {
    startLevel(10.0f);
    EXPECT_FALSE(object("GameOverUI").activeSelf());
    EXPECT_EQ(clock().cdtime, 10.0f) << "level setup ran before the start steps";
    EXPECT_EQ(clock().dist, 2.0f);

    // Stops at 2.65 s, three frames short of the delay, so that rounding in the summed frame times
    // cannot start the clock early.
    app().stepSeconds(kDelay - 3 * kFrame);
    EXPECT_FALSE(GlobalValues::cdstart);
    EXPECT_EQ(GlobalValues::Countdown, 10.0f);
    EXPECT_EQ(bar().localScale().x, 1.0f);

    // Four more frames reach about 2.717 s, one frame past the delay.
    app().stepSeconds(4 * kFrame);
    EXPECT_TRUE(GlobalValues::cdstart);
}

TEST_F(LevelTimer, BarAndCountdownRunTogetherToTheMarker) {
    startLevel(2.0f);
    passStartDelay();
    const float left = GlobalValues::Countdown;
    app().stepSeconds(1.0f);
    const float elapsed = left - GlobalValues::Countdown;
    EXPECT_NEAR(elapsed, 1.0f, 2 * kFrame);
    // The bar shrinks and moves by the share of time used. With 1 s of 2 s gone the scale is 1 -
    // 1/2 = 0.5 and x is 1 - 1 = 0. The bar travels 2 units in 2 s, so here the distance equals
    // the seconds elapsed.
    EXPECT_NEAR(bar().localScale().x, 1.0f - (2.0f - GlobalValues::Countdown) / 2.0f, 1e-4f);
    EXPECT_NEAR(bar().localPosition().x, 1.0f - (2.0f - GlobalValues::Countdown), 1e-4f);
    EXPECT_EQ(bar().localScale().y, 1.0f);
    EXPECT_EQ(bar().localPosition().y, 4.0f);

    runToDecision();
    // The last frame may overshoot zero, so the end values are compared within a few frames of
    // movement.
    EXPECT_NEAR(bar().localScale().x, 0.0f, 2 * kFrame);
    EXPECT_NEAR(bar().localPosition().x, -1.0f, 4 * kFrame);
}

TEST_F(LevelTimer, PauseFreezesCountdownAndBar) {
    startLevel(5.0f);
    passStartDelay();
    app().stepSeconds(0.5f);
    GlobalValues::isPause = true;
    // Taken after the pause is set, so exact equality is the right check later: not one frame may
    // be subtracted.
    const float countdown = GlobalValues::Countdown;
    const engine::Vec3 scale = bar().localScale();

    app().stepSeconds(2.0f);
    EXPECT_EQ(GlobalValues::Countdown, countdown);
    EXPECT_EQ(bar().localScale(), scale);

    GlobalValues::isPause = false;
    app().step();
    EXPECT_LT(GlobalValues::Countdown, countdown);
}

// One final score, given relative to the target of 500, and the stars it must earn.
struct EndCase {
    int overTarget;
    std::optional<int> stars;  ///< none: lost
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EndCase. A failing case then prints as "target + 50".
void PrintTo(const EndCase& c, std::ostream* out) { *out << "target + " << c.overTarget; }

class LevelEnd : public LevelTimer, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LevelEnd, TheFinalScoreDecidesWinAndStars) {
    const EndCase& c = GetParam();
    startLevel(1.0f);
    passStartDelay();
    GlobalValues::Score = kTarget + c.overTarget;
    runToDecision();

    // The countdown is not clamped: the frame that takes it below zero decides the level and
    // leaves a small negative rest.
    EXPECT_LT(GlobalValues::Countdown, 0.0f);
    EXPECT_GT(GlobalValues::Countdown, -2 * kFrame) << "decided in the first frame below 0";
    if (c.stars) {
        EXPECT_EQ(GlobalValues::Stars, *c.stars);
        EXPECT_TRUE(object("WinUI").activeSelf());
        EXPECT_FALSE(object("GameOverUI").activeSelf());
        EXPECT_FALSE(GlobalValues::isPause);
        EXPECT_EQ(app().audio().playCount("lose"), 0);
    } else {
        EXPECT_EQ(GlobalValues::Stars, 0);
        EXPECT_FALSE(object("WinUI").activeSelf());
        EXPECT_TRUE(object("GameOverUI").activeSelf());
        EXPECT_TRUE(GlobalValues::isPause);
        // The sound is counted after two further frames, not in the frame that decides the loss.
        app().step(2);
        EXPECT_EQ(app().audio().playCount("lose"), 1);
    }
}

// Both sides of each star limit: 499 loses, 500 to 549 earns one star, 550 to 599 two, and 600 or
// more three.
INSTANTIATE_TEST_SUITE_P(Scores, LevelEnd,
                         ::testing::Values(EndCase{-1, std::nullopt}, EndCase{0, 1}, EndCase{49, 1}, EndCase{50, 2},
                                           EndCase{99, 2}, EndCase{100, 3}, EndCase{5000, 3}),
                         [](const ::testing::TestParamInfo<EndCase>& param) {
                             // GoogleTest allows letters, digits and underscores in these names,
                             // so the minus sign of -1 cannot go into the text.
                             const int over = param.param.overTarget;
                             return over < 0 ? "OneBelowTarget" : "TargetPlus" + std::to_string(over);
                         });

TEST_F(LevelTimer, ReachingTheTargetEarlyEndsNothingAndLaterPointsChangeNothing) {
    startLevel(1.0f);
    passStartDelay();
    // 510 points already pass the target of 500, yet half of the one second is left, so no
    // decision may fall here.
    GlobalValues::Score = kTarget + 10;
    app().stepSeconds(0.5f);
    EXPECT_FALSE(object("WinUI").activeSelf());
    EXPECT_FALSE(clock().gameover);

    runToDecision();
    ASSERT_EQ(GlobalValues::Stars, 1);
    // 1000 points would be worth three stars if the score were judged a second time.
    GlobalValues::Score = kTarget + 500;
    const float countdown = GlobalValues::Countdown;
    app().stepSeconds(1.0f);
    EXPECT_EQ(GlobalValues::Stars, 1);
    EXPECT_EQ(GlobalValues::Countdown, countdown) << "no more counting once decided";
}

TEST_F(LevelTimer, TheLossSoundPlaysOnceAndGoesAfterItsTime) {
    startLevel(1.0f);
    passStartDelay();
    runToDecision();
    app().stepSeconds(1.0f);
    EXPECT_EQ(countNamed("lossSound"), 1);
    EXPECT_EQ(app().audio().playCount("lose"), 1);
    // 2.8 s after the decision. Together with the check at 1 s this bounds the life of the sound
    // object from both sides.
    app().stepSeconds(1.8f);
    EXPECT_EQ(countNamed("lossSound"), 0);
}

TEST_F(LevelTimer, WithSoundOffALostLevelIsSilent) {
    startLevel(1.0f);
    // Set after startLevel, which turns the sound on itself.
    TraverseScreenScript::isMusic = false;
    passStartDelay();
    runToDecision();
    app().step(2);
    EXPECT_TRUE(object("GameOverUI").activeSelf());
    EXPECT_EQ(countNamed("lossSound"), 0);
}

TEST_F(LevelTimer, ALevelWithoutTimeIsDecidedAtOnceWithoutBreakingTheBar) {
    startLevel(0.0f);
    passStartDelay();
    // With a limit of 0, dividing the elapsed time by the limit would give NaN or infinity, and
    // the bar must not take over such a value.
    app().step();
    EXPECT_TRUE(clock().gameover);
    EXPECT_TRUE(std::isfinite(bar().localScale().x));
    EXPECT_TRUE(std::isfinite(bar().localPosition().x));
}

TEST_F(LevelTimer, ReloadingStartsANewDelay) {
    startLevel(1.0f);
    passStartDelay();
    runToDecision();
    loadScene("timer");
    // The flag must be down again here, or the passStartDelay at the end would be met by the value
    // left from the first run.
    EXPECT_FALSE(GlobalValues::cdstart);
    EXPECT_FALSE(clock().gameover);
    EXPECT_FALSE(GlobalValues::isPause);
    EXPECT_EQ(GlobalValues::Countdown, 1.0f);
    passStartDelay();
}

}  // namespace
}  // namespace orchard::game::test
