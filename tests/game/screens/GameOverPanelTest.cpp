// The game-over panel on the real play scene: the score and the target, each
// once in sprite digits centred under its label, and "restart", "menu" and
// the back key.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/LevelSetup.h"
#include "game/screens/GameOverPanel.h"
#include "PlayFixture.h"
#include "ScreensTestSupport.h"

namespace orchard::game::test {
namespace {

// Runs a level of a given target down to a lost game and checks the panel that opens. Each test
// builds a PlayFixture on a one-level list and calls loseWith, which sets the score and lets the
// time limit run out. It then reads the digit rows or presses a control. A scene change is checked
// through pendingScene, which holds the requested name until a later step loads it. The limit is
// one second so that the loss falls within the 200 steps loseWith allows.
constexpr float kLimit = 1.0f;

/// Loses level 1 with `score` against `target`.
void loseWith(PlayFixture& play, int score) {
    play.waitForStart();
    // The score has to stay below the level's target, as with 40 against 150, for the end of the
    // time to be a loss.
    play.playState().levelInPlay.restartScore(model::LevelScore(score));
    // A failed assertion here returns from this helper only, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(play.app().stepUntil([&] { return play.object("GameOverUI")->activeSelf(); }, 200));
    play.app().step();
}

struct DigitCase {
    int score;
    int target;
    const char* scoreRow;
    const char* targetRow;
};

// GoogleTest finds this by its name and uses it to describe the parameter in its output.
void PrintTo(const DigitCase& c, std::ostream* out) { *out << "score " << c.score << " target " << c.target; }

class GameOverDigits : public ::testing::TestWithParam<DigitCase> {};

TEST_P(GameOverDigits, ShowScoreAndTargetOnceEachCentredUnderTheirLabels) {
    const DigitCase& c = GetParam();
    PlayFixture play(PlayStart{.levels = listOf(makeLevel(1, c.target, kLimit))});
    ASSERT_NO_FATAL_FAILURE(loseWith(play, c.score));
    const GameOverPanel& screen = play.component<GameOverPanel>();
    EXPECT_EQ(play.playState().flow.phase(), model::Phase::Lost);
    EXPECT_EQ(shownNumber(screen.scoreDigits), c.scoreRow);
    EXPECT_EQ(shownNumber(screen.targetDigits), c.targetRow);
    EXPECT_NEAR(shownCentre(screen.scoreDigits), 0.0f, 1e-4f);
    EXPECT_NEAR(shownCentre(screen.targetDigits), 0.0f, 1e-4f);
    // The only words on the panel are the rows' labels: no number twice.
    EXPECT_EQ(textsIn(*play.object("GameOverUI")), (std::vector<std::string>{"Score", "Target"}));
    // A larger y is higher on the panel, so the three checks below walk the rows from top to
    // bottom.
    const auto rowY = [&](const char* name) { return childNamed(*play.object("GameOverUI"), name).localPosition().y; };
    EXPECT_GT(rowY("score_label"), rowY("score_digits"));
    EXPECT_GT(rowY("score_digits"), rowY("target_label"));
    EXPECT_GT(rowY("target_label"), rowY("target_digits"));
}

// The scores run from one digit to five, so centring is checked at several widths. Zero must still
// show a digit, and 10000 must keep its trailing zeros.
INSTANTIATE_TEST_SUITE_P(Screens, GameOverDigits,
                         ::testing::Values(DigitCase{7, 150, "7", "150"}, DigitCase{0, 150, "0", "150"},
                                           DigitCase{10000, 20000, "10000", "20000"},
                                           DigitCase{1234, 99999, "1234", "99999"}));

TEST(GameOverPanel, RestartPlaysTheSameLevelAgainFromScoreZero) {
    PlayFixture play(PlayStart{.level = 3, .levels = listOf(makeLevel(3, 150, kLimit))});
    ASSERT_NO_FATAL_FAILURE(loseWith(play, 40));
    tap(play.app(), childNamed(*play.object("GameOverUI"), "restart"));
    EXPECT_EQ(play.app().engine().scenes().pendingScene(), std::optional<std::string>("play"));
    // This step loads the requested scene, so the state read below belongs to the new game and not
    // to the lost one.
    play.app().step();
    EXPECT_EQ(play.playState().level, 3);
    EXPECT_EQ(play.playState().levelInPlay.score().points(), 0);
    // Exact equality holds only if the first frame of the new scene takes nothing off the clock.
    EXPECT_EQ(play.playState().secondsLeft, kLimit);
    EXPECT_EQ(play.playState().flow.phase(), model::Phase::CountingDown);
    EXPECT_FALSE(play.object("GameOverUI")->activeSelf());
}

TEST(GameOverPanel, MenuLoadsWelcome) {
    PlayFixture play(PlayStart{.levels = listOf(makeLevel(1, 150, kLimit))});
    ASSERT_NO_FATAL_FAILURE(loseWith(play, 40));
    engine::GameObject& menu = childNamed(*play.object("GameOverUI"), "menu");
    // Press and release are sent apart, with a step between them, so that the pressed look can be
    // seen before the release asks for the new scene.
    play.app().pressWorld(pointOf(menu));
    play.app().step();
    EXPECT_TRUE(childNamed(menu, "menu_pressed").activeSelf());
    play.app().releaseWorld(pointOf(menu));
    play.app().step();
    EXPECT_EQ(play.app().engine().scenes().pendingScene(), std::optional<std::string>("welcome"));
}

TEST(GameOverPanel, TheBackKeyGoesToWelcomeAsMenuDoes) {
    PlayFixture play(PlayStart{.levels = listOf(makeLevel(1, 150, kLimit))});
    ASSERT_NO_FATAL_FAILURE(loseWith(play, 40));
    play.app().pressBack();
    play.app().step();
    EXPECT_EQ(play.app().engine().scenes().pendingScene(), std::optional<std::string>("welcome"));
    EXPECT_FALSE(play.object("PauseUI")->activeSelf()) << "the back key no longer opens the pause panel";
}

}  // namespace
}  // namespace orchard::game::test
