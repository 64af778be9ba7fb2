/*
 * Runs the complete SDL front end on the demo scene and checks that window events arrive in the
 * engine. A test pushes events into SDL's queue, calls step() to run a frame that takes them in,
 * then reads the engine's input, world or toasts. Positions pass from window units with a top-left
 * origin to screen pixels with a bottom-left origin, and on to world points through the camera.
 */
#include "frontend_sdl/SdlFrontEnd.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Toasts.h"
#include "engine/ui/InputField.h"
#include "engine/World.h"

#include "DemoGreeter.h"
#include "SdlTestWindow.h"

#include <gtest/gtest.h>
#include <SDL.h>

namespace orchard::sdl {
namespace {

// The demo scene (tests/fixtures/demo) in a real window, driven by events pushed into SDL's queue.
class SdlFrontEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlFrontEndConfig config;
        config.assetsRoot = testing::demoAssets();
        config.dataFolder = dataFolder_.path();
        config.registerComponents = testing::registerDemoComponents;
        config.vsync = false;
        frontEnd_ = std::make_unique<SdlFrontEnd>(config);
        frontEnd_->engine().scenes().load("demo");
        ASSERT_NO_FATAL_FAILURE(step());
    }
    // Ends the front end while its data folder still exists; the folder is a member and goes
    // later, with the fixture.
    void TearDown() override { frontEnd_.reset(); }

    // frame() returns false once the window is closed, so this helper suits frames that should
    // keep the loop going.
    void step() { ASSERT_TRUE(frontEnd_->frame(1.0f / 60)); }
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void pushMouse(Uint32 type, int x, int y) { ASSERT_NO_FATAL_FAILURE(push(testing::mouseButtonEvent(type, x, y))); }
    // Down and up share finger id 3, so SDL's events describe one and the same touch.
    void pushFinger(Uint32 type, float x, float y) {
        ASSERT_NO_FATAL_FAILURE(push(testing::fingerEvent(type, 3, x, y)));
    }
    // Clicks at a world point of a 540 × 960 window without bars.
    void clickWorld(engine::Vec2 point) {
        // The camera gives a height measured from the bottom, while SDL mouse events count from
        // the top, so y is flipped before the push.
        const engine::Vec2 screen = frontEnd_->engine().camera().worldToScreen(point);
        const int x = static_cast<int>(screen.x);
        const int y = 960 - static_cast<int>(screen.y);
        ASSERT_NO_FATAL_FAILURE(pushMouse(SDL_MOUSEBUTTONDOWN, x, y));
        // Press and release go into separate frames, so the engine sees the button held before it
        // is let go.
        ASSERT_NO_FATAL_FAILURE(step());
        ASSERT_NO_FATAL_FAILURE(pushMouse(SDL_MOUSEBUTTONUP, x, y));
        ASSERT_NO_FATAL_FAILURE(step());
    }
    engine::Input& input() { return frontEnd_->engine().input(); }

    platform::test::TempFolder dataFolder_;
    std::unique_ptr<SdlFrontEnd> frontEnd_;
};

TEST_F(SdlFrontEndTest, PushedMouseAndTouchEventsReachTheEnginesPointerWithABottomLeftOrigin) {
    ASSERT_NO_FATAL_FAILURE(pushMouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    ASSERT_NO_FATAL_FAILURE(step());
    EXPECT_TRUE(input().pointerWentDown());
    EXPECT_EQ(input().pointerPosition(), (engine::Vec2{100, 760}));
    ASSERT_NO_FATAL_FAILURE(pushMouse(SDL_MOUSEBUTTONUP, 100, 200));
    ASSERT_NO_FATAL_FAILURE(step());
    EXPECT_TRUE(input().pointerWentUp());

    ASSERT_NO_FATAL_FAILURE(pushFinger(SDL_FINGERDOWN, 0.25f, 0.75f));
    ASSERT_NO_FATAL_FAILURE(step());
    EXPECT_TRUE(input().pointerWentDown());
    // 0.25 of 540 is 135, and 0.75 down from the top of 960 leaves 240 above the bottom.
    EXPECT_EQ(input().pointerPosition(), (engine::Vec2{135, 240}));
    ASSERT_NO_FATAL_FAILURE(pushFinger(SDL_FINGERUP, 0.25f, 0.75f));
    ASSERT_NO_FATAL_FAILURE(step());
}

TEST_F(SdlFrontEndTest, OnAResizedWindowPositionsAreOnTheLetterboxedScreen) {
    frontEnd_->resizeWindow(1000, 1200);  // screen 675 × 1200 with bars of 162.5 at the sides
    ASSERT_NO_FATAL_FAILURE(step());
    const engine::Camera& camera = frontEnd_->engine().camera();
    EXPECT_EQ(camera.screenWidth(), 675);
    EXPECT_EQ(camera.screenHeight(), 1200);

    // The bar of 162.5 counts as 162 whole pixels, so x 162 maps to 0, and y 1199 maps to 1200 -
    // 1199 = 1.
    ASSERT_NO_FATAL_FAILURE(pushMouse(SDL_MOUSEBUTTONDOWN, 162, 1199));  // bottom-left corner of the screen
    ASSERT_NO_FATAL_FAILURE(step());
    EXPECT_EQ(input().pointerPosition(), (engine::Vec2{0, 1}));
    ASSERT_NO_FATAL_FAILURE(pushFinger(SDL_FINGERDOWN, 0.5f, 0.5f));
    ASSERT_NO_FATAL_FAILURE(step());
    // Half of 1000 is 500, less the bar of 162 gives 338. That is half a pixel off the true centre
    // of 337.5, which the tolerance below allows for.
    EXPECT_EQ(input().pointerPosition(), (engine::Vec2{338, 600}));
    const engine::Vec2 world = camera.screenToWorld(input().pointerPosition());
    EXPECT_NEAR(world.x, 0, 0.01);
    EXPECT_NEAR(world.y, 0, 0.01) << "the screen's centre is the camera's";
}

TEST_F(SdlFrontEndTest, TypingIntoTheDemoFieldAndPressingTheButtonShowsAGreeting) {
    ASSERT_NO_FATAL_FAILURE(clickWorld({0, -1.5f}));  // the name field
    // Text and backspace are handled in one frame and in the order pushed: "Adax" loses its last
    // letter. The other way round, the backspace would meet an empty field.
    ASSERT_NO_FATAL_FAILURE(push(testing::textEvent("Adax")));
    ASSERT_NO_FATAL_FAILURE(push(testing::keyEvent(SDL_SCANCODE_BACKSPACE)));
    ASSERT_NO_FATAL_FAILURE(step());
    const auto* field = frontEnd_->engine().world().find("NameField")->getComponent<engine::ui::InputField>();
    EXPECT_EQ(field->text, "Ada");

    ASSERT_NO_FATAL_FAILURE(clickWorld({0, -2.8f}));  // the button
    // The toast repeats the field's text, so this covers the way from typed keys through the
    // button's action to the message.
    EXPECT_EQ(frontEnd_->engine().toasts().current(), "Hello, Ada!");
}

TEST_F(SdlFrontEndTest, EscapeReachesTheEngineAsTheBackKeyAndClosingTheWindowEndsTheLoop) {
    ASSERT_NO_FATAL_FAILURE(push(testing::keyEvent(SDL_SCANCODE_ESCAPE)));
    ASSERT_NO_FATAL_FAILURE(step());
    EXPECT_TRUE(input().backWentDown());
    // A frame without new events clears the flag, so one press counts as one back step.
    ASSERT_NO_FATAL_FAILURE(step());
    EXPECT_FALSE(input().backWentDown());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_NO_FATAL_FAILURE(push(quit));
    // Calls frame() directly because step() would fail on the false that is expected here.
    EXPECT_FALSE(frontEnd_->frame(1.0f / 60));
}

}  // namespace
}  // namespace orchard::sdl
