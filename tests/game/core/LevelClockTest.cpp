// The level timer: start delay, countdown with the time bar, pause, and the
// one decision when the time is used up.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "CoreTestSupport.h"
#include "engine/World.h"
#include "game/core/LevelClock.h"
#include "game/core/LevelSetup.h"
#include "game/levels/LevelFile.h"
#include "game/levels/LevelFilePath.h"
#include "game/model/LevelRules.h"

namespace orchard::game::test {
namespace {

// Used for tolerances too: a time that is only seen at frame ends can be off by a frame or so.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDelay = 2.7f;
constexpr int kTarget = 500;

// Runs the "timer" scene on a level list made in code. A test starts the level, passes the delay,
// may put in a score, and then runs to the decision.
class LevelClockTest : public CoreTest {
protected:
    // The level list, level number and sound flag must be in the session before startApp, because
    // the scene's first frame already copies the level's record into the play state.
    void startLevel(float limitTime) {
        playState().levels = std::make_shared<LevelList>(LevelList{makeLevel(1, kTarget, limitTime)});
        playState().level = 1;
        gameSession().sound = true;
        startApp("timer");
    }

    /// Runs frames until the start delay is over.
    void passStartDelay() {
        // The frame limit keeps a clock that never starts from hanging the test: 400 frames are
        // about 6.7 s, against a delay of 2.7 s.
        ASSERT_TRUE(app().stepUntil([this] { return playState().flow.started(); }, 400));
    }
    /// Runs frames until the level is decided.
    void runToDecision() {
        // 2000 frames are about 33 s, far more than the limits of the levels run to their end
        // here.
        ASSERT_TRUE(app().stepUntil([this] { return playState().flow.decided(); }, 2000));
    }

    // Both helpers search by name on each call, so they still find the right objects after a scene
    // reload.
    LevelClock& clock() { return *object("clock").getComponent<LevelClock>(); }
    engine::GameObject& bar() { return object("TimeBar"); }
};

TEST_F(LevelClockTest, StartHidesTheGameOverScreenAndHoldsTheClockForTheDelay) {
    startLevel(10.0f);
    EXPECT_FALSE(object("GameOverUI").activeSelf());
    EXPECT_EQ(clock().timeLimit, 10.0f) << "level setup ran before the start steps";
    EXPECT_EQ(clock().barTravel, 2.0f);

    // Stops at about 2.65 s, just short of the delay, where the countdown and bar must still be
    // untouched. The next four frames reach about 2.72 s and cross it.
    app().stepSeconds(kDelay - 3 * kFrame);
    EXPECT_FALSE(playState().flow.started());
    EXPECT_EQ(playState().secondsLeft, 10.0f);
    EXPECT_EQ(bar().localScale().x, 1.0f);

    app().stepSeconds(4 * kFrame);
    EXPECT_TRUE(playState().flow.started());
}

TEST_F(LevelClockTest, BarAndCountdownRunTogetherToTheMarker) {
    startLevel(2.0f);
    ASSERT_NO_FATAL_FAILURE(passStartDelay());
    // The countdown may already have lost a frame's time when the delay ends, so elapsed time is
    // measured from here and not from 2.0.
    const float left = playState().secondsLeft;
    app().stepSeconds(1.0f);
    const float elapsed = left - playState().secondsLeft;
    EXPECT_NEAR(elapsed, 1.0f, 2 * kFrame);
    // The scale is the share of time left: with 1.0 s of 2.0 s left it is 1 - 1.0 / 2.0 = 0.5.
    EXPECT_NEAR(bar().localScale().x, 1.0f - (2.0f - playState().secondsLeft) / 2.0f, 1e-4f);
    // The bar starts at x = 1 and covers its travel of 2 in the 2 s limit, one unit a second: x is
    // 0 with 1 s left and -1 at the end.
    EXPECT_NEAR(bar().localPosition().x, 1.0f - (2.0f - playState().secondsLeft), 1e-4f);
    EXPECT_EQ(bar().localScale().y, 1.0f);
    EXPECT_EQ(bar().localPosition().y, 4.0f);

    ASSERT_NO_FATAL_FAILURE(runToDecision());
    // The last frame can overshoot zero, so both end values get a few frames of tolerance; the
    // position has more because it moves twice as fast as the scale.
    EXPECT_NEAR(bar().localScale().x, 0.0f, 2 * kFrame);
    EXPECT_NEAR(bar().localPosition().x, -1.0f, 4 * kFrame);
}

TEST_F(LevelClockTest, PauseFreezesCountdownAndBar) {
    startLevel(5.0f);
    ASSERT_NO_FATAL_FAILURE(passStartDelay());
    app().stepSeconds(0.5f);
    ASSERT_TRUE(playState().flow.apply(model::FlowEvent::Pause));
    const float countdown = playState().secondsLeft;
    const engine::Vec3 scale = bar().localScale();

    app().stepSeconds(2.0f);
    // Exact equality is meant: a paused clock must not subtract even one frame.
    EXPECT_EQ(playState().secondsLeft, countdown);
    EXPECT_EQ(bar().localScale(), scale);

    ASSERT_TRUE(playState().flow.apply(model::FlowEvent::Resume));
    app().step();
    EXPECT_LT(playState().secondsLeft, countdown);
}

// Which margin earns which stars is the rules' table (LevelRules.TheMargin
// OverTheTargetGivesTheStars); here the clock takes the final score to that
// rule once and shows its answer, on either side of the target.
class LevelEnd : public LevelClockTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelEnd, TheFinalScoreDecidesWinAndStars) {
    // With a target of 500 the three cases end on 499, 500 and 600, so reaching the target exactly
    // is covered.
    const int score = kTarget + GetParam();
    const model::LevelOutcome expected = model::decideLevel(score, kTarget);
    startLevel(1.0f);
    ASSERT_NO_FATAL_FAILURE(passStartDelay());
    // The score goes in after the level has started, because the level's start step sets it back
    // to 0.
    playState().levelInPlay.restartScore(model::LevelScore(score));
    ASSERT_NO_FATAL_FAILURE(runToDecision());

    EXPECT_LT(playState().secondsLeft, 0.0f);
    // The countdown is not clamped to 0. It keeps the small overshoot of the deciding frame, and
    // the lower bound shows that no further frames were counted.
    EXPECT_GT(playState().secondsLeft, -2 * kFrame) << "decided in the first frame below 0";
    EXPECT_EQ(playState().stars, expected.stars);
    EXPECT_EQ(object("WinUI").activeSelf(), expected.won);
    EXPECT_EQ(object("GameOverUI").activeSelf(), !expected.won);
    EXPECT_EQ(playState().flow.phase(), expected.won ? model::Phase::Won : model::Phase::Lost);
    // Two more frames run before the plays are counted, so a sound that starts just after the
    // decision is still seen.
    app().step(2);
    EXPECT_EQ(app().audio().playCount("lose"), expected.won ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Scores, LevelEnd, ::testing::Values(-1, 0, 100),
                         [](const ::testing::TestParamInfo<int>& param) {
                             // Test names cannot hold a minus sign, so -1 gets a name in words; 0
                             // and 100 become TargetPlus0 and TargetPlus100.
                             return param.param < 0 ? std::string("OneBelowTarget")
                                                    : "TargetPlus" + std::to_string(param.param);
                         });

TEST_F(LevelClockTest, AWinIsPaidAndSavedAsItIsDecidedEvenWithoutAWinPanel) {
    // The scene's "WinUI" is a bare object: whatever the win keeps must not wait for a panel.
    playState().levels = std::make_shared<LevelList>(LevelList{makeLevel(1, kTarget, 1.0f), makeLevel(2, 900, 1.0f)});
    (*playState().levels)[0]->highScore = kTarget + 20;
    (*playState().levels)[1]->locked = true;
    playState().level = 1;
    // Calls startApp directly, since startLevel would replace the two-level list with a single
    // record.
    startApp("timer");
    // A balance of 7 shows that the win is added and does not overwrite it: 7 + 560 = 567.
    app().preferences().setInt("Coins", 7);
    ASSERT_NO_FATAL_FAILURE(passStartDelay());
    playState().levelInPlay.restartScore(model::LevelScore(kTarget + 60));
    ASSERT_NO_FATAL_FAILURE(runToDecision());

    ASSERT_EQ(playState().flow.phase(), model::Phase::Won);
    EXPECT_EQ(playState().coinsWon(), kTarget + 60);
    EXPECT_EQ(app().preferences().getInt("Coins", -1), 7 + kTarget + 60);
    EXPECT_EQ(playState().bestScore, kTarget + 60);
    EXPECT_TRUE(playState().winSaved);
    LevelFile file;
    file.path = levelFilePath(app().dataFolder());
    // Reads the file back through a separate LevelFile, so these checks see what was written to
    // disk and not the records in memory.
    const LevelList saved = file.load();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0]->highScore, kTarget + 60);
    // A margin of 60 earns two stars, while the margin of 10 in the early target test below earns
    // one.
    EXPECT_EQ(saved[0]->stars, 2);
    EXPECT_FALSE(saved[1]->locked);

    app().stepSeconds(0.5f);
    EXPECT_EQ(app().preferences().getInt("Coins", -1), 7 + kTarget + 60) << "paid once";
}

TEST_F(LevelClockTest, ALossPaysNothingAndWritesNoFile) {
    startLevel(1.0f);
    app().preferences().setInt("Coins", 7);
    ASSERT_NO_FATAL_FAILURE(passStartDelay());
    playState().levelInPlay.restartScore(model::LevelScore(kTarget - 1));
    ASSERT_NO_FATAL_FAILURE(runToDecision());
    EXPECT_EQ(playState().coinsWon(), 0);
    EXPECT_EQ(app().preferences().getInt("Coins", -1), 7);
    EXPECT_FALSE(std::filesystem::exists(levelFilePath(app().dataFolder())));
}

TEST_F(LevelClockTest, ReachingTheTargetEarlyEndsNothingAndLaterPointsChangeNothing) {
    startLevel(1.0f);
    ASSERT_NO_FATAL_FAILURE(passStartDelay());
    // The score is over the target with about a second left. Half a second later the level must
    // still be open, since the score is judged only when time runs out.
    playState().levelInPlay.restartScore(model::LevelScore(kTarget + 10));
    app().stepSeconds(0.5f);
    EXPECT_FALSE(object("WinUI").activeSelf());
    EXPECT_FALSE(playState().flow.decided());

    ASSERT_NO_FATAL_FAILURE(runToDecision());
    ASSERT_EQ(playState().stars, 1);
    // The stars come from the score at the moment of decision, so raising the margin from 10 to
    // 500 afterwards must leave them at one.
    playState().levelInPlay.restartScore(model::LevelScore(kTarget + 500));
    const float countdown = playState().secondsLeft;
    app().stepSeconds(1.0f);
    EXPECT_EQ(playState().stars, 1);
    EXPECT_EQ(playState().secondsLeft, countdown) << "no more counting once decided";
}

TEST_F(LevelClockTest, TheLossSoundPlaysOnceAndGoesAfterItsTime) {
    startLevel(1.0f);
    ASSERT_NO_FATAL_FAILURE(passStartDelay());
    ASSERT_NO_FATAL_FAILURE(runToDecision());
    app().stepSeconds(1.0f);
    EXPECT_EQ(countNamed("lossSound"), 1);
    EXPECT_EQ(app().audio().playCount("lose"), 1);
    // The object is still there 1.0 s after the decision and gone by 2.8 s, so its lifetime must
    // end between the two.
    app().stepSeconds(1.8f);
    EXPECT_EQ(countNamed("lossSound"), 0);
}

TEST_F(LevelClockTest, WithSoundOffALostLevelIsSilent) {
    startLevel(1.0f);
    // startLevel turns the sound on, so it has to be switched off after that call and before the
    // decision.
    gameSession().sound = false;
    ASSERT_NO_FATAL_FAILURE(passStartDelay());
    ASSERT_NO_FATAL_FAILURE(runToDecision());
    app().step(2);
    EXPECT_TRUE(object("GameOverUI").activeSelf());
    EXPECT_EQ(countNamed("lossSound"), 0);
}

TEST_F(LevelClockTest, ALevelWithoutTimeIsDecidedAtOnceWithoutBreakingTheBar) {
    startLevel(0.0f);
    ASSERT_NO_FATAL_FAILURE(passStartDelay());
    app().step();
    EXPECT_TRUE(playState().flow.decided());
    // With a limit of 0, dividing by the limit would give infinity or NaN, which would then stay
    // in the bar's transform.
    EXPECT_TRUE(std::isfinite(bar().localScale().x));
    EXPECT_TRUE(std::isfinite(bar().localPosition().x));
}

TEST_F(LevelClockTest, ReloadingStartsANewDelay) {
    startLevel(1.0f);
    ASSERT_NO_FATAL_FAILURE(passStartDelay());
    ASSERT_NO_FATAL_FAILURE(runToDecision());
    // The session outlives the reload, so the new scene begins with a decided flow and a countdown
    // below 0. Its start step has to put both back before the delay can run again.
    loadScene("timer");
    EXPECT_EQ(playState().flow.phase(), model::Phase::CountingDown);
    EXPECT_EQ(playState().secondsLeft, 1.0f);
    ASSERT_NO_FATAL_FAILURE(passStartDelay());
}

}  // namespace
}  // namespace orchard::game::test
