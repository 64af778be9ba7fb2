// The level's clock on the real play scene: the start delay, pausing by the
// button and the back key, the countdown and time bar (in sight to its end,
// its last five seconds marked), and the end of the level, won with its stars
// or lost.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../FlowInPhase.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "game/core/LevelClock.h"
#include "game/core/LevelSetup.h"
#include "game/model/LevelRules.h"
#include "PlayFixture.h"

namespace orchard::game::test {
namespace {

// Steps a level on the real play scene through its start delay, countdown, pauses and end,
// comparing the remaining seconds and the flow phase with what the player sees and hears: the time
// bar, the screens and the sounds. Time moves only when a test steps the app, so a countdown can
// be stopped just before or after a boundary. Some tests write the score or the flow straight into
// the play state to reach a case without playing for it. The countdown begins only after the start
// delay, so tests that need it running wait for the start first.
constexpr float kLimit = 5.0f;
constexpr int kTarget = 100;

// The returned level is still in its start delay; callers that need the clock running call
// waitForStart themselves.
std::unique_ptr<PlayFixture> shortLevel() {
    return std::make_unique<PlayFixture>(PlayStart{.levels = listOf(makeLevel(1, kTarget, kLimit))});
}

// Looks the bar up through the clock component on every call, so no reference is kept from one
// scene to the next.
engine::GameObject& timeBar(const PlayFixture& play) { return *play.component<LevelClock>().timeBar.get(); }

TEST(PlayScene, NothingCountsDownDuringTheStartDelay) {
    auto play = shortLevel();
    play->app().stepSeconds(PlayFixture::kStartDelay - 0.05f);
    EXPECT_FALSE(play->playState().flow.started());
    // Compared exactly: not even one frame may be taken off during the delay.
    EXPECT_EQ(play->playState().secondsLeft, kLimit);
    EXPECT_EQ(timeBar(*play).localScale().x, 1.0f);

    play->waitForStart();
    play->app().stepSeconds(1.0f);
    EXPECT_NEAR(play->playState().secondsLeft, kLimit - 1.0f, 0.05f);
    // The bar's scale is the share of time left: after 1 s of 5 it is 1 - 1/5 = 0.8.
    EXPECT_NEAR(timeBar(*play).localScale().x, 1.0f - 1.0f / kLimit, 0.01f);
}

TEST(PlayScene, TheTimeBarStaysInSightToItsEndAndMarksTheLastFiveSeconds) {
    // Each pass builds its own scene, so the tick count starts from 0. The 12 s limit leaves about
    // 7 s to check the unmarked bar before the last five.
    for (const bool sound : {true, false}) {
        PlayFixture play(PlayStart{.levels = listOf(makeLevel(1, kTarget, 12.0f)), .sound = sound});
        play.waitForStart();
        const engine::GameObject& clockPicture = *play.object("time_clock");
        const auto* bar = timeBar(play).getComponent<engine::SpriteRenderer>();
        ASSERT_NE(bar, nullptr);
        // The sprites' widths: time_bar 400 px, time_clock 48 px, at 100 px a unit.
        const auto barLeft = [&] { return timeBar(play).worldPosition().x - 2.0f * timeBar(play).worldScale().x; };
        // Half of the clock's 0.48 units. In the same way barLeft takes half of the bar's 4 units
        // times its scale, so at scale 0.5 the left edge lies 1 unit left of the bar's position.
        const float clockRight = clockPicture.worldPosition().x + 0.24f;
        std::vector<float> pulse;
        // Stops at 0.02 s, a little more than one frame of 1/60 s, so the step inside the loop
        // does not carry the level past its end.
        while (play.playState().secondsLeft > 0.02f) {
            const float left = play.playState().secondsLeft;
            EXPECT_GE(barLeft(), clockRight) << "the clock picture covers the bar at " << left << " s left";
            EXPECT_GT(timeBar(play).worldScale().x, 0.0f) << left << " s left";
            // Exactly 5 s left already counts as the marked stretch. In the last 0.1 s neither the
            // sprite nor the colour is checked, only the bar's place and size.
            if (left > 5.0f) {
                EXPECT_EQ(bar->sprite.name, "time_bar") << left << " s left";
                EXPECT_EQ(play.app().audio().playCount("tick"), 0) << left << " s left";
            } else if (left > 0.1f) {
                EXPECT_EQ(bar->sprite.name, "time_bar_low") << left << " s left";
                pulse.push_back(bar->color.r);
            }
            play.app().step();
        }
        // Guards the two searches below, whose results could not be dereferenced on an empty list.
        ASSERT_FALSE(pulse.empty());
        EXPECT_LT(*std::min_element(pulse.begin(), pulse.end()), 0.85f) << "the bar pulses";
        EXPECT_GT(*std::max_element(pulse.begin(), pulse.end()), 0.95f);
        // Switching sound off silences the ticks only; the sprite change and the pulse are
        // required in both passes.
        EXPECT_EQ(play.app().audio().playCount("tick"), sound ? 5 : 0) << "at 5, 4, 3, 2 and 1 s left";
    }
}

TEST(PlayScene, PauseButtonAndBackKeyHaltTheCountdownAndTheBar) {
    auto play = shortLevel();
    play->waitForStart();
    engine::GameObject& pauseScreen = *play->object("PauseUI");
    const engine::Vec2 button = play->object("pause")->worldPosition().xy();

    play->app().pressWorld(button);
    play->app().releaseWorld(button);
    play->app().step();
    EXPECT_TRUE(pauseScreen.activeSelf());
    EXPECT_TRUE(play->playState().flow.paused());
    const float halted = play->playState().secondsLeft;
    const float barScale = timeBar(*play).localScale().x;
    play->app().stepSeconds(1.0f);
    // Exact equality again, since a paused level must not lose a single frame over this second.
    EXPECT_EQ(play->playState().secondsLeft, halted);
    EXPECT_EQ(timeBar(*play).localScale().x, barScale);

    play->app().pressBack();
    play->app().step();
    EXPECT_FALSE(pauseScreen.activeSelf());
    EXPECT_FALSE(play->playState().flow.paused());
    play->app().stepSeconds(0.5f);
    EXPECT_LT(play->playState().secondsLeft, halted);

    // The first pause came from the button, so this press shows that the back key can also open
    // the pause screen from a running level.
    play->app().pressBack();
    play->app().step();
    EXPECT_TRUE(pauseScreen.activeSelf());
    EXPECT_TRUE(play->playState().flow.paused());
}

TEST(PlayScene, BackKeyWorksDuringTheStartDelayAndDoesNothingOnceALevelScreenShows) {
    auto play = shortLevel();
    engine::GameObject& pauseScreen = *play->object("PauseUI");
    play->app().pressBack();
    play->app().step();
    EXPECT_TRUE(pauseScreen.activeSelf());
    play->app().pressBack();
    play->app().step();
    EXPECT_FALSE(pauseScreen.activeSelf());

    // As when the game-over and win screens show.
    for (const model::Phase ended : {model::Phase::Lost, model::Phase::Won}) {
        SCOPED_TRACE(static_cast<int>(ended));
        // The phase is set directly, without playing to the end, so the check concerns the back
        // key alone.
        play->playState().flow = flowIn(ended);
        play->app().pressBack();
        play->app().step();
        EXPECT_FALSE(pauseScreen.activeSelf());
        EXPECT_EQ(play->playState().flow.phase(), ended);
    }
}

// The stars per margin are the rules' table (LevelRules); the scene shows the
// rules' answer on either side of the target.
class LevelEnd : public ::testing::TestWithParam<int> {};

TEST_P(LevelEnd, IsDecidedWhenTheCountdownRunsOutByTheScoreAgainstTheTarget) {
    const int score = GetParam();
    // The expected result comes from the rules themselves, so this test compares the scene with
    // them and holds no star table of its own.
    const model::LevelOutcome c = model::decideLevel(score, kTarget);
    auto play = shortLevel();
    play->waitForStart();
    // Reached early: nothing happens before the time is up.
    play->playState().levelInPlay.restartScore(model::LevelScore(score));
    play->app().stepUntil([&play] { return play->playState().secondsLeft < 0.05f; }, 600);
    // Holds for the score of 200 too: passing the target opens nothing while time is left.
    EXPECT_FALSE(play->object("WinUI")->activeSelf());
    EXPECT_FALSE(play->object("GameOverUI")->activeSelf());

    // Waits for the countdown to drop below 0; the screens, phase and stars must already be
    // settled in that same frame.
    ASSERT_TRUE(play->app().stepUntil([&play] { return play->playState().secondsLeft < 0.0f; }, 10));
    EXPECT_EQ(play->object("WinUI")->activeSelf(), c.won);
    EXPECT_EQ(play->object("GameOverUI")->activeSelf(), !c.won);
    EXPECT_EQ(play->playState().flow.phase(), c.won ? model::Phase::Won : model::Phase::Lost);
    EXPECT_EQ(play->playState().stars, c.stars);
    // The bar has run down to its end marker.
    const LevelClock& clock = play->component<LevelClock>();
    EXPECT_NEAR(timeBar(*play).localScale().x, 0.0f, 0.01f);
    // The bar shrinks and moves together, so at scale 0 it must also sit on the clock's end
    // marker.
    EXPECT_NEAR(timeBar(*play).localPosition().x, clock.timeBarEnd->localPosition().x, 0.02f);

    // Points arriving later change nothing; the loss sound plays once.
    play->playState().levelInPlay.scorePiece(1000);
    // With the 1000 points added, a lost score of 99 would pass the target of 100, so a second
    // decision during these 3 s would show as a changed result.
    play->app().stepSeconds(3.0f);
    EXPECT_EQ(play->playState().stars, c.stars);
    EXPECT_EQ(play->object("GameOverUI")->activeSelf(), !c.won);
    EXPECT_EQ(play->app().audio().playCount("lose"), c.won ? 0 : 1);
}

// One point below the target, exactly on it and 100 above: 99, 100 and 200.
INSTANTIATE_TEST_SUITE_P(PlayScene, LevelEnd, ::testing::Values(kTarget - 1, kTarget, kTarget + 100),
                         [](const ::testing::TestParamInfo<int>& param) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, hence names such as Score99.
                             return "Score" + std::to_string(param.param);
                         });

TEST(PlayScene, RestartingALostLevelStartsUnpausedWithAFullCountdownAndANewStartDelay) {
    auto play = shortLevel();
    play->waitForStart();
    play->app().stepSeconds(kLimit + 0.5f);
    ASSERT_EQ(play->playState().flow.phase(), model::Phase::Lost);

    // Loading the scene again is the restart. Objects are looked up afresh afterwards, since those
    // of the old scene are gone.
    play->app().engine().scenes().load("play");
    play->app().step();
    EXPECT_EQ(play->playState().flow.phase(), model::Phase::CountingDown);
    EXPECT_EQ(play->playState().secondsLeft, kLimit);
    EXPECT_EQ(play->playState().levelInPlay.score().points(), 0);
    EXPECT_FALSE(play->object("GameOverUI")->activeSelf());
    // Goes through the new start delay, showing that the restarted level can really be played.
    play->startPlaying();
    EXPECT_EQ(play->boardProblem(), "");
}

}  // namespace
}  // namespace orchard::game::test
