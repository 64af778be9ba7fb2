// The fade overlay over a small fixture scene: direction changes take the
// opacity on from where it is, it stays put at either end, and a scene load
// turns a surviving overlay back to fading in.

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/GameObject.h"
#include "game/shell/Fading.h"

namespace orchard::game::test {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class FadeOverlay : public CoreTest {
protected:
    Fading& overlay() { return *object("Canvas").getComponent<Fading>(); }
};

TEST_F(FadeOverlay, ABeginFadeDuringAFadeReversesItFromTheCurrentOpacity) {
    startApp("fade_canvas");
    app().stepSeconds(1.0f - kFrame);
    const float halfway = overlay().alpha;
    ASSERT_NEAR(halfway, 0.5f, 1e-3f);

    EXPECT_EQ(overlay().BeginFade(1), 0.5f) << "the seconds the caller waits";
    app().step();
    EXPECT_NEAR(overlay().alpha, halfway + 0.5f * kFrame, 1e-5f) << "no jump";
    app().stepSeconds(0.5f);
    EXPECT_NEAR(overlay().alpha, halfway + 0.5f * (0.5f + kFrame), 1e-3f);

    const float turned = overlay().alpha;
    overlay().BeginFade(-1);
    app().step();
    EXPECT_NEAR(overlay().alpha, turned - 0.5f * kFrame, 1e-5f);
}

TEST_F(FadeOverlay, StaysAtEitherEndUntilTheDirectionChanges) {
    startApp("fade_canvas");
    overlay().BeginFade(1);
    app().step(10);
    EXPECT_EQ(overlay().alpha, 1.0f);
    overlay().BeginFade(-1);
    app().stepSeconds(2.5f);
    EXPECT_EQ(overlay().alpha, 0.0f);
    overlay().BeginFade(1);
    app().step();
    EXPECT_NEAR(overlay().alpha, 0.5f * kFrame, 1e-6f);
}

TEST_F(FadeOverlay, ASceneLoadTurnsASurvivingOverlayBackToFadingIn) {
    startApp("fade_canvas");
    object("Canvas").keepAcrossSceneLoads();
    overlay().BeginFade(1);
    app().stepSeconds(0.5f);
    const float covering = overlay().alpha;

    loadScene("sound_keeper");
    EXPECT_EQ(overlay().fadeDir, -1);
    EXPECT_LT(overlay().alpha, covering) << "fading in from where it was";
}

}  // namespace
}  // namespace orchard::game::test
