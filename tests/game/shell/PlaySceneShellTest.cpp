// The real play scene's shell parts: it opens from its fade overlay, and its
// screen fitting leaves the board at the size it is laid out for on the
// game's own 9 : 16 screen, so the board's positions hold there.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/shell/ScreenFade.h"
#include "PlayFixture.h"

namespace orchard::game::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(PlaySceneShell, OpensFromAnOpaqueOverlayThatIsGoneAfterTwoSeconds) {
    PlayFixture play;
    engine::GameObject* canvas = play.app().world().find("Canvas");
    ASSERT_NE(canvas, nullptr);
    const ScreenFade* overlay = canvas->getComponent<ScreenFade>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->direction, -1);
    EXPECT_NEAR(overlay->opacity, 1.0f - 0.5f * kFrame, 1e-5f);
    play.app().stepSeconds(2.0f);
    EXPECT_EQ(overlay->opacity, 0.0f);
}

TEST(PlaySceneShell, TheFittedBoardKeepsItsLaidOutScaleOnANineBySixteenScreen) {
    PlayFixture play;
    const engine::Vec3 scale = play.app().world().find("board")->localScale();
    EXPECT_NEAR(scale.x, 1.0f, 1e-5f);
    EXPECT_EQ(scale.y, 1.0f);
}

}  // namespace
}  // namespace orchard::game::test
