// The level's clock on the real play scene: the start delay, pausing by the
// button and the back key, the countdown and time bar, and the end of the
// level, won with its stars or lost.

#include <gtest/gtest.h>

#include <string>

#include "../FlowInPhase.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/core/LevelClock.h"
#include "game/core/LevelSetup.h"
#include "game/model/LevelRules.h"
#include "PlayFixture.h"

namespace orchard::game::test {
namespace {

constexpr float kLimit = 5.0f;
constexpr int kTarget = 100;

std::unique_ptr<PlayFixture> shortLevel() {
    return std::make_unique<PlayFixture>(PlayStart{.levels = listOf(makeLevel(1, kTarget, kLimit))});
}

engine::GameObject& timeBar(const PlayFixture& play) { return *play.component<LevelClock>().timeBar.get(); }

TEST(PlayScene, NothingCountsDownDuringTheStartDelay) {
    auto play = shortLevel();
    play->app().stepSeconds(PlayFixture::kStartDelay - 0.05f);
    EXPECT_FALSE(play->playState().flow.started());
    EXPECT_EQ(play->playState().secondsLeft, kLimit);
    EXPECT_EQ(timeBar(*play).localScale().x, 1.0f);

    play->waitForStart();
    play->app().stepSeconds(1.0f);
    EXPECT_NEAR(play->playState().secondsLeft, kLimit - 1.0f, 0.05f);
    EXPECT_NEAR(timeBar(*play).localScale().x, 1.0f - 1.0f / kLimit, 0.01f);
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
    EXPECT_EQ(play->playState().secondsLeft, halted);
    EXPECT_EQ(timeBar(*play).localScale().x, barScale);

    play->app().pressBack();
    play->app().step();
    EXPECT_FALSE(pauseScreen.activeSelf());
    EXPECT_FALSE(play->playState().flow.paused());
    play->app().stepSeconds(0.5f);
    EXPECT_LT(play->playState().secondsLeft, halted);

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
    const model::LevelOutcome c = model::decideLevel(score, kTarget);
    auto play = shortLevel();
    play->waitForStart();
    // Reached early: nothing happens before the time is up.
    play->playState().score = score;
    play->app().stepUntil([&play] { return play->playState().secondsLeft < 0.05f; }, 600);
    EXPECT_FALSE(play->object("WinUI")->activeSelf());
    EXPECT_FALSE(play->object("GameOverUI")->activeSelf());

    ASSERT_TRUE(play->app().stepUntil([&play] { return play->playState().secondsLeft < 0.0f; }, 10));
    EXPECT_EQ(play->object("WinUI")->activeSelf(), c.won);
    EXPECT_EQ(play->object("GameOverUI")->activeSelf(), !c.won);
    EXPECT_EQ(play->playState().flow.phase(), c.won ? model::Phase::Won : model::Phase::Lost);
    EXPECT_EQ(play->playState().stars, c.stars);
    // The bar has run down to its end marker.
    const LevelClock& clock = play->component<LevelClock>();
    EXPECT_NEAR(timeBar(*play).localScale().x, 0.0f, 0.01f);
    EXPECT_NEAR(timeBar(*play).localPosition().x, clock.timeBarEnd->localPosition().x, 0.02f);

    // Points arriving later change nothing; the loss sound plays once.
    play->playState().score += 1000;
    play->app().stepSeconds(3.0f);
    EXPECT_EQ(play->playState().stars, c.stars);
    EXPECT_EQ(play->object("GameOverUI")->activeSelf(), !c.won);
    EXPECT_EQ(play->app().audio().playCount("lose"), c.won ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(PlayScene, LevelEnd, ::testing::Values(kTarget - 1, kTarget, kTarget + 100),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "Score" + std::to_string(param.param);
                         });

TEST(PlayScene, RestartingALostLevelStartsUnpausedWithAFullCountdownAndANewStartDelay) {
    auto play = shortLevel();
    play->waitForStart();
    play->app().stepSeconds(kLimit + 0.5f);
    ASSERT_EQ(play->playState().flow.phase(), model::Phase::Lost);

    play->app().engine().scenes().load("play");
    play->app().step();
    EXPECT_EQ(play->playState().flow.phase(), model::Phase::CountingDown);
    EXPECT_EQ(play->playState().secondsLeft, kLimit);
    EXPECT_EQ(play->playState().score, 0);
    EXPECT_FALSE(play->object("GameOverUI")->activeSelf());
    play->startPlaying();
    EXPECT_EQ(play->boardProblem(), "");
}

}  // namespace
}  // namespace orchard::game::test
