// The real loading scene: it opens from its fade overlay, shows its content
// until 3.6 s, lets the overlay cover it again, to full black, and then loads
// "welcome" (which opens from black). A loading scene without its overlay
// never goes on.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "CoreTestSupport.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/shell/ScreenFade.h"
#include "headless/HeadlessApp.h"
#include "launch/HeadlessGame.h"

namespace orchard::game::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
/// The overlay's speed the scene sets: opacity per second, and the seconds the
/// fade out is given.
constexpr float kSpeed = 1.1f;

class LoadingScene : public CoreTest {
protected:
    LoadingScene() {
        headless::HeadlessOptions options = launch::headlessGame(nullptr, 1);
        options.firstScene = "loading";
        loading_.emplace(std::move(options));
        loading_->step();
        opened_ = loading_->engine().time().time();
    }

    ScreenFade& overlay() {
        engine::GameObject* canvas = loading_->world().find("Canvas");
        if (canvas == nullptr || canvas->getComponent<ScreenFade>() == nullptr)
            throw std::runtime_error("no Canvas overlay");
        return *canvas->getComponent<ScreenFade>();
    }
    // Seconds since the loading scene's first frame, when its routine started.
    float now() { return loading_->engine().time().time() - opened_; }
    bool welcomeRequested() {
        const auto& pending = loading_->engine().scenes().pendingScene();
        return pending.has_value() && *pending == "welcome";
    }
    // Steps one frame at a time up to game time `until`, failing at once if
    // "welcome" is asked for on the way.
    void stepTo(float until) {
        while (now() + kFrame / 2 < until) {
            loading_->step();
            ASSERT_FALSE(welcomeRequested()) << "at " << now() << " s";
        }
    }

    std::optional<headless::HeadlessApp> loading_;
    float opened_ = 0;
};

TEST_F(LoadingScene, OpensFromAnOpaqueOverlayThatFadesAwayInUnderASecond) {
    EXPECT_EQ(loading_->engine().scenes().activeScene(), "loading");
    const ScreenFade& fading = overlay();
    EXPECT_EQ(fading.direction, -1);
    EXPECT_EQ(fading.fadeSpeed, kSpeed);
    EXPECT_NEAR(fading.opacity, 1.0f - kSpeed * kFrame, 1e-5f);
    const auto& drawn = loading_->render().lastFrame().screenTextures;
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].sprite, "fade");
    EXPECT_EQ(drawn[0].depth, -1000);
    EXPECT_EQ(drawn[0].rect.width, 540.0f);
    EXPECT_EQ(drawn[0].rect.height, 960.0f);
    EXPECT_NEAR(drawn[0].color.a, fading.opacity, 1e-6f);

    ASSERT_NO_FATAL_FAILURE(stepTo(0.5f / kSpeed - kFrame));
    EXPECT_NEAR(overlay().opacity, 0.5f, 2e-2f);
    ASSERT_NO_FATAL_FAILURE(stepTo(1.0f / kSpeed + kFrame));
    EXPECT_EQ(overlay().opacity, 0.0f);
    EXPECT_TRUE(loading_->render().lastFrame().screenTextures.empty()) << "a transparent overlay draws nothing";
}

TEST_F(LoadingScene, ShowsItsContentUntilThreePointSixSecondsThenCoversItToFullBlackBeforeWelcome) {
    ASSERT_NO_FATAL_FAILURE(stepTo(3.6f - kFrame));
    EXPECT_EQ(overlay().opacity, 0.0f);
    EXPECT_EQ(overlay().direction, -1);

    loading_->step();
    EXPECT_NEAR(now(), 3.6f, 1e-4f);
    EXPECT_EQ(overlay().direction, 1) << "the fade out begins at 3.6 s";
    EXPECT_GT(overlay().opacity, 0.0f);

    ASSERT_NO_FATAL_FAILURE(stepTo(3.6f + kSpeed - kFrame));
    loading_->step();
    EXPECT_TRUE(welcomeRequested()) << "at " << now() << " s";
    EXPECT_NEAR(now(), 3.6f + kSpeed, 1e-4f);
    // The last picture of the loading scene is all black, and so is the first
    // of "welcome": no jump between them.
    EXPECT_EQ(overlay().opacity, 1.0f);
    const auto& drawn = loading_->render().lastFrame().screenTextures;
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].color.a, 1.0f);

    loading_->step();
    EXPECT_EQ(loading_->engine().scenes().activeScene(), "welcome");
    const ScreenFade& welcomeOverlay = overlay();
    EXPECT_EQ(welcomeOverlay.direction, -1);
    EXPECT_GT(welcomeOverlay.opacity, 0.95f) << "welcome fades in from black";
}

// Loading scenes that lack the overlay: the routine ends at the fade step.
struct MissingOverlayCase {
    std::string scene;
    std::string what;
};
std::ostream& operator<<(std::ostream& out, const MissingOverlayCase& c) { return out << c.what; }

class LoadingWithoutOverlay : public CoreTest, public ::testing::WithParamInterface<MissingOverlayCase> {};

TEST_P(LoadingWithoutOverlay, NeverLoadsWelcome) {
    headless::HeadlessApp& app = startApp(GetParam().scene);
    for (int frame = 0; frame < 8 * 60; ++frame) {
        app.step();
        const auto& pending = app.engine().scenes().pendingScene();
        ASSERT_FALSE(pending.has_value()) << *pending << " requested at " << app.engine().time().time() << " s";
    }
    EXPECT_EQ(app.engine().scenes().activeScene(), GetParam().scene);
    EXPECT_EQ(app.engine().scenes().loadCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Scenes, LoadingWithoutOverlay,
                         ::testing::Values(MissingOverlayCase{"loading_without_canvas", "no object named Canvas"},
                                           MissingOverlayCase{"loading_canvas_without_fading",
                                                              "a Canvas without a Fading"}));

}  // namespace
}  // namespace orchard::game::test
