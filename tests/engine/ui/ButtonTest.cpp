/*
 * Plays pointer input against the buttons of the "widgets" scene and watches the counter their
 * action raises. A press tints the button, and the action runs only when the release falls inside
 * the area as well. Input queued on the app takes effect at the next step, so the checks follow a
 * step.
 */
#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "WidgetTestApp.h"

#include <gtest/gtest.h>

namespace orchard::engine::ui {
namespace {

class ButtonTest : public ::testing::Test {
protected:
    // The press gets a frame of its own, so the button has seen it before the pointer moves and
    // lets go.
    void click(Vec2 down, Vec2 up) {
        app_->pressWorld(down);
        app_->step();
        app_->moveWorld(up);
        app_->releaseWorld(up);
        app_->step();
    }
    // Looks the counter up anew each time, so it must not be called once Counter has been
    // destroyed.
    int clicks() { return app_->world().find("Counter")->getComponent<testing::ClickCounter>()->clicks; }

    std::unique_ptr<headless::HeadlessApp> app_ = testing::makeWidgetApp("widgets");
};

TEST_F(ButtonTest, APressAndReleaseInsideCallsTheBoundActionOnce) {
    const SpriteRenderer* look = app_->world().find("Ok")->getComponent<SpriteRenderer>();
    app_->pressWorld({0.9f, -2.4f});  // near a corner of the 2 × 1 area
    app_->step();
    EXPECT_TRUE(app_->world().find("Ok")->getComponent<Button>()->pressed());
    // The tint halves red, green and blue of the scene's (1, 0.5, 1) and leaves alpha alone.
    EXPECT_EQ(look->color, (Color{0.5f, 0.25f, 0.5f, 1})) << "held: tinted";
    EXPECT_EQ(clicks(), 0) << "nothing happens on the press alone";
    app_->releaseWorld({0.9f, -2.4f});
    app_->step();
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(look->color, (Color{1, 0.5f, 1, 1})) << "released: the scene's colour again";
    app_->step(3);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(ButtonTest, PressAndReleaseMustBothFallInsideTheArea) {
    // The area is centred on (0, -2) and reaches from -1 to 1 across, so 1.2 is outside.
    click({0, -2}, {1.2f, -2});     // slid off before release
    click({1.2f, -2}, {0, -2});     // pressed outside, released inside
    click({0, -1.4f}, {0, -1.4f});  // just above the area
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(app_->world().find("Ok")->getComponent<SpriteRenderer>()->color, (Color{1, 0.5f, 1, 1}));
    app_->pressWorld({0, -2});
    app_->releaseWorld({0, -2});
    app_->step();
    EXPECT_EQ(clicks(), 1) << "a tap within one frame is a click";
}

TEST_F(ButtonTest, WithoutAComponentNameTheFirstComponentWithTheActionIsCalled) {
    click({0, 2}, {0, 2});
    EXPECT_EQ(clicks(), 1);
}

TEST_F(ButtonTest, AnUnresolvedBindingIsLoggedOnceAndCallsNothing) {
    // Must exist before the first click to catch the message. Two clicks then leave one line.
    platform::LogCapture log;
    click({0, 4}, {0, 4});
    click({0, 4}, {0, 4});
    EXPECT_EQ(clicks(), 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "button \"Unbound\": no action \"Explode\" on component \"\" of \"Counter\"");

    // Removal needs a step to take effect. Ok has not been clicked in this test before, so its own
    // report is still due.
    app_->world().destroy(*app_->world().find("Counter"));
    app_->step();
    click({0, -2}, {0, -2});
    EXPECT_TRUE(log.contains("button \"Ok\": no action \"Count\" on component \"ClickCounter\" of a missing object"));
}

}  // namespace
}  // namespace orchard::engine::ui
