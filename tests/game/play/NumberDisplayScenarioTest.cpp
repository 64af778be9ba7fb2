// The level, target and score digits of the real play scene's HUD.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "game/board/LevelNumbers.h"
#include "game/core/LevelSetup.h"
#include "PlayFixture.h"

namespace orchard::game::test {
namespace {

std::string digit(int d) { return "digit_" + std::to_string(d); }

/// Sprite names of the renderers, "" for an empty sprite; "-" for a hidden
/// renderer or object.
template <std::size_t N>
std::vector<std::string> shown(const std::array<LevelNumbers::DigitRenderer, N>& renderers) {
    // Each entry keeps its renderer's index, so a failed comparison shows which digit is wrong.
    // Index 0 is the units digit, which makes the lists read backwards: 84 is {digit_4, digit_8}.
    std::vector<std::string> names;
    for (const auto& handle : renderers) {
        const engine::SpriteRenderer* renderer = handle.get();
        // A handle that no longer leads to a renderer gets a word of its own, so the case fails
        // with a readable list instead of dereferencing null.
        if (renderer == nullptr) {
            names.push_back("missing");
            continue;
        }
        names.push_back(renderer->isActiveAndEnabled() ? renderer->sprite.name : "-");
    }
    return names;
}

TEST(PlayScene, LevelNumberShowsItsUnitsDigitAndFromTenOnItsTensDigit) {
    struct Case {
        int level;
        std::vector<std::string> digits;
    };
    // For level 7 the tens renderer is expected to stay enabled with an empty sprite, hence "" and
    // not "-".
    for (const Case& c : {Case{7, {digit(7), ""}}, Case{10, {digit(0), digit(1)}}, Case{84, {digit(4), digit(8)}}}) {
        SCOPED_TRACE(c.level);
        PlayFixture play(PlayStart{.level = c.level, .levels = nullptr});
        EXPECT_EQ(shown(play.component<LevelNumbers>().levelDigits), c.digits);
    }
}

TEST(PlayScene, TargetShowsFourDigitsOrFiveFromTenThousandAroundTheSameCentre) {
    struct Case {
        int target;
        std::vector<std::string> digits;
        float unitsX;
    };
    const std::string hidden = "-";
    // The fourth digit is shown even when it is a leading zero, so 500 reads 0500; only the fifth
    // is hidden below 10000.
    for (const Case& c : {Case{2500, {digit(0), digit(0), digit(5), digit(2), hidden}, 0.15f},
                          Case{500, {digit(0), digit(0), digit(5), digit(0), hidden}, 0.15f},
                          Case{12000, {digit(0), digit(0), digit(0), digit(2), digit(1)}, 0.3f}}) {
        SCOPED_TRACE(c.target);
        PlayFixture play(PlayStart{.levels = listOf(makeLevel(1, c.target))});
        const LevelNumbers& display = play.component<LevelNumbers>();
        EXPECT_EQ(shown(display.targetDigits), c.digits);
        EXPECT_NEAR(display.targetDigits[0].object()->worldPosition().x, c.unitsX, 1e-4f);
    }
}

TEST(PlayScene, ScoreShowsNoLeadingZerosAndStaysCentredOnTheScreen) {
    struct Case {
        int score;
        std::vector<std::string> digits;
        float unitsLocalX;
    };
    const std::string hidden = "-";
    PlayFixture play(PlayStart{.levels = listOf(makeLevel(1))});
    const LevelNumbers& display = play.component<LevelNumbers>();
    // Each further digit moves the units digit 0.08 to the right in local units: 1.57 for one
    // digit, 1.57 + 4 * 0.08 = 1.89 for five.
    for (const Case& c : {Case{0, {digit(0), hidden, hidden, hidden, hidden}, 1.57f},
                          Case{9, {digit(9), hidden, hidden, hidden, hidden}, 1.57f},
                          Case{10, {digit(0), digit(1), hidden, hidden, hidden}, 1.65f},
                          Case{305, {digit(5), digit(0), digit(3), hidden, hidden}, 1.73f},
                          Case{4321, {digit(1), digit(2), digit(3), digit(4), hidden}, 1.81f},
                          Case{10000, {digit(0), digit(0), digit(0), digit(0), digit(1)}, 1.89f}}) {
        SCOPED_TRACE(c.score);
        // The score is put straight into the level in progress, so no pieces have to be cleared;
        // the frame stepped next gives the display its chance to show it.
        play.playState().levelInPlay.restartScore(model::LevelScore(c.score));
        play.app().step();
        EXPECT_EQ(shown(display.scoreDigits), c.digits);
        EXPECT_NEAR(display.scoreDigits[0].object()->localPosition().x, c.unitsLocalX, 1e-4f);
        // The mean x of the visible digits is the centre of the number. Hidden digits must stay
        // out of it, as they would pull the mean aside. With no visible digit the division gives
        // NaN, which also fails the check.
        float sum = 0.0f;
        int count = 0;
        for (const auto& renderer : display.scoreDigits)
            if (renderer->isActiveAndEnabled()) {
                sum += renderer.object()->worldPosition().x;
                ++count;
            }
        EXPECT_NEAR(sum / static_cast<float>(count), 0.0f, 0.01f);
    }
}

}  // namespace
}  // namespace orchard::game::test
