// Screen fitting: the fitted object's x scale for screens of several aspects,
// from a starting scale of (1, 0.5, 2); its y always ends at 1, z untouched.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CoreTestSupport.h"
#include "engine/World.h"
#include "headless/HeadlessApp.h"
#include "launch/HeadlessGame.h"

namespace orchard::game::test {
namespace {

struct ScreenCase {
    int width = 0;
    int height = 0;
    float fittedX = 0;
};
std::ostream& operator<<(std::ostream& out, const ScreenCase& c) {
    return out << c.height << " x " << c.width << " -> " << c.fittedX;
}

// The fitted cube's scale after a few frames of `scene` on a screen of `width` × `height`.
engine::Vec3 cubeScaleAfterStart(const std::string& scene, int width, int height) {
    headless::HeadlessOptions options = launch::headlessGame(nullptr, 1);
    options.assetsRoot = fixtureAssets();
    options.screenWidth = width;
    options.screenHeight = height;
    options.firstScene = scene;
    headless::HeadlessApp app(std::move(options));
    app.step(3);
    return app.world().find("cube")->localScale();
}

class ScreenFitting : public CoreTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenFitting, SetsTheXScaleForTheAspectAndTheYScaleToOne) {
    const engine::Vec3 scale = cubeScaleAfterStart("screen_fit", GetParam().width, GetParam().height);
    EXPECT_NEAR(scale.x, GetParam().fittedX, 1e-4f);
    EXPECT_EQ(scale.y, 1.0f);
    EXPECT_EQ(scale.z, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFitting,
                         ::testing::Values(ScreenCase{1080, 1920, 0.9111f},  // ratio 1.7778
                                           ScreenCase{1080, 2160, 0.7333f},  // 2.0
                                           ScreenCase{800, 1280, 1.0667f},   // 1.6: |c| not above 0.1
                                           ScreenCase{768, 1024, 1.2667f},   // 1.3333
                                           ScreenCase{768, 1280, 1.0f}));    // exactly 5 : 3

class ScreenFittingWithoutCube : public CoreTest {};

TEST_F(ScreenFittingWithoutCube, LeavesEveryScaleAsItIs) {
    const engine::Vec3 scale = cubeScaleAfterStart("screen_fit_without_cube", 1080, 2160);
    EXPECT_EQ(scale.x, 1.0f);
    EXPECT_EQ(scale.y, 0.5f);
    EXPECT_EQ(scale.z, 2.0f);
}

}  // namespace
}  // namespace orchard::game::test
