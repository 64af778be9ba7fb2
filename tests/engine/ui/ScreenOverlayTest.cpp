/*
 * Draws one overlay with a texture and one without, then checks the screen texture calls of the
 * last frame. Texture, colour and depth must arrive unchanged, and the rectangle must cover the
 * full 600 by 1000 pixels.
 */
#include "engine/ui/ScreenOverlay.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "headless/HeadlessApp.h"

#include <gtest/gtest.h>

namespace orchard::engine::ui {
namespace {

TEST(ScreenOverlay, StretchesItsTextureOverTheScreenWithItsOpacityAndDepth) {
    headless::HeadlessOptions options;
    options.screenWidth = 600;
    options.screenHeight = 1000;
    headless::HeadlessApp app(options);
    auto& veil = app.world().createObject("veil").addComponent<ScreenOverlay>();
    veil.texture = {"fade"};
    veil.color = {0, 0, 0, 0.3f};
    veil.drawDepth = -1000;
    app.world().createObject("empty").addComponent<ScreenOverlay>();  // no texture: draws nothing
    app.step();
    const auto& drawn = app.render().lastFrame().screenTextures;
    // Stops the test here if nothing was drawn, since the lines below index the first entry.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].sprite, "fade");
    EXPECT_EQ(drawn[0].rect, (ScreenRect{0, 0, 600, 1000}));
    EXPECT_EQ(drawn[0].color, (Color{0, 0, 0, 0.3f}));
    EXPECT_EQ(drawn[0].depth, -1000);

    // At zero opacity the overlay issues no draw call at all.
    veil.color.a = 0;
    app.step();
    EXPECT_TRUE(app.render().lastFrame().screenTextures.empty());
}

}  // namespace
}  // namespace orchard::engine::ui
