// The fade overlay over a small fixture scene: direction changes take the
// opacity on from where it is, it stays put at either end, and a scene load
// turns a surviving overlay back to fading in.

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/GameObject.h"
#include "game/shell/ScreenFade.h"

namespace orchard::game::test {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class FadeOverlay : public CoreTest {
protected:
    ScreenFade& overlay() { return *object("Canvas").getComponent<ScreenFade>(); }
};

TEST_F(FadeOverlay, ABeginFadeDuringAFadeReversesItFromTheCurrentOpacity) {
    startApp("fade_canvas");
    app().stepSeconds(1.0f - kFrame);
    const float halfway = overlay().opacity;
    ASSERT_NEAR(halfway, 0.5f, 1e-3f);

    EXPECT_EQ(overlay().beginFade(1), 0.5f) << "the seconds the caller waits";
    app().step();
    EXPECT_NEAR(overlay().opacity, halfway + 0.5f * kFrame, 1e-5f) << "no jump";
    app().stepSeconds(0.5f);
    EXPECT_NEAR(overlay().opacity, halfway + 0.5f * (0.5f + kFrame), 1e-3f);

    const float turned = overlay().opacity;
    overlay().beginFade(-1);
    app().step();
    EXPECT_NEAR(overlay().opacity, turned - 0.5f * kFrame, 1e-5f);
}

TEST_F(FadeOverlay, StaysAtEitherEndUntilTheDirectionChanges) {
    startApp("fade_canvas");
    overlay().beginFade(1);
    app().step(10);
    EXPECT_EQ(overlay().opacity, 1.0f);
    overlay().beginFade(-1);
    app().stepSeconds(2.5f);
    EXPECT_EQ(overlay().opacity, 0.0f);
    overlay().beginFade(1);
    app().step();
    EXPECT_NEAR(overlay().opacity, 0.5f * kFrame, 1e-6f);
}

TEST_F(FadeOverlay, ASceneLoadTurnsASurvivingOverlayBackToFadingIn) {
    startApp("fade_canvas");
    object("Canvas").keepAcrossSceneLoads();
    overlay().beginFade(1);
    app().stepSeconds(0.5f);
    const float covering = overlay().opacity;

    loadScene("sound_keeper");
    EXPECT_EQ(overlay().direction, -1);
    EXPECT_LT(overlay().opacity, covering) << "fading in from where it was";
}

}  // namespace
}  // namespace orchard::game::test
