// The game-over panel on the real play scene: the score and the target in
// sprite digits and text, and "restart" and "menu".

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalValues.h"
#include "game/screens/GameOverUI.h"
#include "PlayFixture.h"
#include "ScreensTestSupport.h"

namespace orchard::game::test {
namespace {

// Plays a level whose time limit is a single second, lets it run out below the target, and then
// looks at the panel that appears. Each test builds its own PlayFixture with one level, has
// loseWith bring the panel up, and reads GameOverUI or taps a button inside the panel. Scene
// changes are read as the pending scene right after the release frame, because a further step
// carries them out.
constexpr float kLimit = 1.0f;

/// Loses level 1 with `score` against `target`.
void loseWith(PlayFixture& play, int score) {
    // The score goes in after the start delay, while the level is running, and must stay below the
    // target for the round to be lost.
    play.waitForStart();
    play.playState().Score = score;
    // The bound of 200 turns a panel that stays hidden into a failure instead of an endless wait.
    ASSERT_TRUE(play.app().stepUntil([&] { return play.object("GameOverUI")->activeSelf(); }, 200));
    play.app().step();
}

// The two rows are what shownNumber must return: highest digit first, with disabled places leaving
// no character, so "7" also says that no leading zeros are shown.
struct DigitCase {
    int score;
    int target;
    const char* scoreRow;
    const char* targetRow;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DigitCase.
void PrintTo(const DigitCase& c, std::ostream* out) { *out << "score " << c.score << " target " << c.target; }

class GameOverDigits : public ::testing::TestWithParam<DigitCase> {};

// shownNumber reads a row from its last place to its first, so the ones digit must sit in place 0.
// A score of 1234 filled in from the other end would read "4321" and fail.
TEST_P(GameOverDigits, ShowScoreAndTargetAlignedToTheOnesDigit) {
    const DigitCase& c = GetParam();
    PlayFixture play(PlayStart{.levels = listOf(makeLevel(1, c.target, kLimit))});
    loseWith(play, c.score);
    const GameOverUI& screen = play.component<GameOverUI>();
    EXPECT_TRUE(play.playState().isGameoverUI);
    EXPECT_EQ(shownNumber(screen.ScoreNumbers), c.scoreRow);
    // BestScoreNumbers is expected to carry the level's target, here 150 and not some earlier
    // score.
    EXPECT_EQ(shownNumber(screen.BestScoreNumbers), c.targetRow);
    EXPECT_EQ(screen.Score.get()->text, std::to_string(c.score));
    EXPECT_EQ(screen.TargetScore.get()->text, std::to_string(c.target));
}

// Zero must still light one digit, 10000 must keep its inner zeros, and 1234 beside 99999 leaves
// the two rows with different lengths.
INSTANTIATE_TEST_SUITE_P(Screens, GameOverDigits,
                         ::testing::Values(DigitCase{7, 150, "7", "150"}, DigitCase{0, 150, "0", "150"},
                                           DigitCase{10000, 20000, "10000", "20000"},
                                           DigitCase{1234, 99999, "1234", "99999"}));

// Level 3 is the level in the list, so a restart that fell back to level 1 would show up in the
// check below.
TEST(GameOverPanel, RestartPlaysTheSameLevelAgainFromScoreZero) {
    PlayFixture play(PlayStart{.level = 3, .levels = listOf(makeLevel(3, 150, kLimit))});
    loseWith(play, 40);
    tap(play.app(), childNamed(*play.object("GameOverUI"), "restart"));
    EXPECT_EQ(play.app().engine().scenes().pendingScene(), std::optional<std::string>("play"));
    // This frame carries out the pending load; the checks that follow read the state and panel of
    // the restarted level.
    play.app().step();
    EXPECT_EQ(play.playState().level, 3);
    EXPECT_EQ(play.playState().Score, 0);
    // Exact equality holds because the countdown has not begun to run right after the load.
    EXPECT_EQ(play.playState().Countdown, kLimit);
    EXPECT_FALSE(play.playState().isGameoverUI);
    EXPECT_FALSE(play.playState().isPause);
    EXPECT_FALSE(play.object("GameOverUI")->activeSelf());
}

TEST(GameOverPanel, MenuLoadsWelcome) {
    PlayFixture play(PlayStart{.levels = listOf(makeLevel(1, 150, kLimit))});
    loseWith(play, 40);
    engine::GameObject& menu = childNamed(*play.object("GameOverUI"), "menu");
    // Press and release are spelled out instead of using tap, since the pressed look has to be
    // checked between them.
    play.app().pressWorld(pointOf(menu));
    play.app().step();
    EXPECT_TRUE(childNamed(menu, "menu_pressed").activeSelf());
    play.app().releaseWorld(pointOf(menu));
    play.app().step();
    EXPECT_EQ(play.app().engine().scenes().pendingScene(), std::optional<std::string>("welcome"));
}

}  // namespace
}  // namespace orchard::game::test
