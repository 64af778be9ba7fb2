/*
 * Checks how a LevelNumbers display turns the level, the target and the running score into digit
 * sprites, and how it hides spare digits and shifts the units digit. Digit lists run from the
 * units upward, so 345 reads 5, 4, 3. Level and target are set before the scene starts, so each of
 * their cases starts a new app. The score is changed while one app runs and shows after the next
 * step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "game/board/LevelNumbers.h"
#include "game/core/LevelSetup.h"

namespace orchard::game::test {
namespace {

/// Runs the fixture scene "numbers": a display with the digit renderers laid
/// out under a moved hud, the score digits under a scaled parent.
class LevelNumbersTest : public BoardTest {
protected:
    // Both numbers must be in the play state before startBoard(), which already runs the first
    // frame. The returned display belongs to that app's world, so the reference is good only until
    // the next start.
    LevelNumbers& startDisplay(int level, int targetScore) {
        playState().level = level;
        playState().targetScore = targetScore;
        startBoard({}, 1, "numbers");
        for (engine::GameObject* object : world().objects())
            if (auto* display = object->getComponent<LevelNumbers>()) return *display;
        throw std::logic_error("the scene has no number display");
    }

    /// The sprite names of `renderers`, entry 0 first.
    template <std::size_t N>
    static std::vector<std::string> sprites(const std::array<LevelNumbers::DigitRenderer, N>& renderers) {
        std::vector<std::string> names;
        for (const auto& renderer : renderers) names.push_back(renderer->sprite.name);
        return names;
    }
};

TEST_F(LevelNumbersTest, ShowsTheLevelNumberInOneOrTwoDigits) {
    struct Case {
        int level;
        const char* units;
        const char* tens;
    };
    // 9 and 10 lie on either side of the change to two digits. Below 10 the tens place wears the
    // "blank" sprite instead of a zero, while 84 gives units 4 and tens 8.
    for (const Case& c : {Case{7, "digit_7", "blank"}, Case{9, "digit_9", "blank"}, Case{10, "digit_0", "digit_1"},
                          Case{84, "digit_4", "digit_8"}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        const LevelNumbers& display = startDisplay(c.level, 0);
        EXPECT_EQ(sprites(display.levelDigits), (std::vector<std::string>{c.units, c.tens}));
    }
}

TEST_F(LevelNumbersTest, ShowsTheTargetInFourDigitsOrFivePlacedInTheWorld) {
    struct Case {
        int target;
        std::vector<std::string> digits;
        bool fifthShown;
        float unitsWorldX;
    };
    // Four digits are shown even for 500, whose thousands place is a leading zero. 12000 needs the
    // fifth digit, and the units then move from x 0.15 to 0.3 to make room.
    const Case cases[] = {
        {2500, {"digit_0", "digit_0", "digit_5", "digit_2", "digit_0"}, false, 0.15f},
        {500, {"digit_0", "digit_0", "digit_5", "digit_0", "digit_0"}, false, 0.15f},
        {12000, {"digit_0", "digit_0", "digit_0", "digit_2", "digit_1"}, true, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target);
        const LevelNumbers& display = startDisplay(1, c.target);
        EXPECT_EQ(sprites(display.targetDigits), c.digits);
        for (std::size_t i = 1; i < 4; ++i) EXPECT_TRUE(display.targetDigits[i]->gameObject().activeInHierarchy());
        // The fifth digit is switched off through its object, so the object's own active flag is
        // read here.
        EXPECT_EQ(display.targetDigits[4]->gameObject().activeSelf(), c.fifthShown);
        // The hud above the digits is moved, so the position is checked in the world, with a small
        // tolerance for the sums along the way.
        const engine::Vec3 units = display.targetDigits[0]->gameObject().worldPosition();
        EXPECT_NEAR(units.x, c.unitsWorldX, 1e-5f);
        EXPECT_NEAR(units.y, 3.0f, 1e-5f) << "height kept";
    }
}

TEST_F(LevelNumbersTest, FollowsTheScoreWithoutLeadingZeros) {
    LevelNumbers& display = startDisplay(1, 100);
    struct Case {
        int score;
        std::vector<std::string> digits;
        std::vector<bool> shown;
        float unitsLocalX;
    };
    // One run, so each case starts from the display the one before left.
    const Case cases[] = {
        {0, {"digit_0", "digit_0", "digit_0", "digit_0", "digit_0"}, {true, false, false, false, false}, 1.57f},
        {9, {"digit_9", "digit_0", "digit_0", "digit_0", "digit_0"}, {true, false, false, false, false}, 1.57f},
        {10, {"digit_0", "digit_1", "digit_0", "digit_0", "digit_0"}, {true, true, false, false, false}, 1.65f},
        {345, {"digit_5", "digit_4", "digit_3", "digit_0", "digit_0"}, {true, true, true, false, false}, 1.73f},
        {1000, {"digit_0", "digit_0", "digit_0", "digit_1", "digit_0"}, {true, true, true, true, false}, 1.81f},
        {10000, {"digit_0", "digit_0", "digit_0", "digit_0", "digit_1"}, {true, true, true, true, true}, 1.89f},
        {20, {"digit_0", "digit_2", "digit_0", "digit_0", "digit_0"}, {true, true, false, false, false}, 1.65f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "score " << c.score);
        playState().levelInPlay.restartScore(model::LevelScore(c.score));
        app().step();
        EXPECT_EQ(sprites(display.scoreDigits), c.digits);
        std::vector<bool> shown;
        // Unlike the fifth target digit, a spare score digit is hidden by disabling its renderer,
        // so that flag is what counts.
        for (const auto& renderer : display.scoreDigits) shown.push_back(renderer->enabled());
        EXPECT_EQ(shown, c.shown);
        // The parent of the score digits is scaled, so the local position is compared; the world
        // position would have the scale mixed in.
        const engine::Vec3 units = display.scoreDigits[0]->gameObject().localPosition();
        EXPECT_EQ(units.x, c.unitsLocalX);
        EXPECT_EQ(units.y, 0.0f);
    }
}

TEST_F(LevelNumbersTest, ScoreBeyondFiveDigitsLeavesTheDisplayAsItWas) {
    LevelNumbers& display = startDisplay(1, 100);
    playState().levelInPlay.restartScore(model::LevelScore(42));
    app().step();
    playState().levelInPlay.restartScore(model::LevelScore(123456));
    app().step();
    // These are the values 42 left behind: two digits put the units at 1.65 and keep the hundreds
    // hidden. The six digits of 123456 have no place on the display.
    EXPECT_EQ(display.scoreDigits[0]->gameObject().localPosition().x, 1.65f);
    EXPECT_FALSE(display.scoreDigits[2]->enabled());
}

}  // namespace
}  // namespace orchard::game::test
