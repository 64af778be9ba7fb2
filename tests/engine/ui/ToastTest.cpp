/*
 * Shows notices through the engine and checks their place on screen, how long they stay, how they
 * queue and how they wrap. One notice is shown at a time while later ones wait, and each stays for
 * a base time plus a time per character. The queue belongs to the engine and not to a scene, so it
 * outlives a scene load.
 */
#include "engine/ui/Toast.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/ScreenOverlay.h"
#include "engine/World.h"
#include "WidgetTestApp.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orchard::engine::ui {
namespace {

using Frame = headless::NullRenderBackend::Frame;

std::vector<std::string> drawnTexts(headless::HeadlessApp& app) {
    std::vector<std::string> texts;
    for (const auto& call : app.render().lastFrame().texts) texts.push_back(call.text);
    return texts;
}

// Gives the highest order among sprites and screen textures, or -1 if there are none. Texts are
// left out, so the notice's box can be compared without its own text.
int lastOrder(const Frame& frame) {
    int last = -1;
    for (const auto& call : frame.sprites) last = std::max(last, call.order);
    for (const auto& call : frame.screenTextures) last = std::max(last, call.order);
    return last;
}

TEST(Toast, IsDrawnNearTheBottomAboveTheSceneAndEveryOverlay) {
    auto app = testing::makeWidgetApp("widgets");
    // A fade covering the whole screen at the depth that draws above all others.
    auto& fade = app->world().createObject("Canvas").addComponent<ScreenOverlay>();
    fade.texture = {"fade"};
    fade.drawDepth = -1000;
    showToast(app->engine(), "Saved");
    app->step();
    const Frame& frame = app->render().lastFrame();
    ASSERT_FALSE(frame.texts.empty());
    // The fade and the notice's box make two, and the box has to be the later one.
    ASSERT_GE(frame.screenTextures.size(), 2u);
    const auto& box = frame.screenTextures.back();
    EXPECT_EQ(box.sprite, "ui_toast");
    EXPECT_EQ(frame.texts.back().text, "Saved");
    // Orders count from 0 across all kinds of draw calls, so the last call has the order calls -
    // 1.
    EXPECT_EQ(frame.texts.back().order, frame.calls - 1) << "the text is the last thing drawn";
    // The box is itself among the textures lastOrder looks at, so nothing can be later only if it
    // equals that maximum, which is what passing "maximum - 1" asks for.
    EXPECT_GT(box.order, lastOrder(frame) - 1) << "the box comes after the fade and every sprite";
    EXPECT_GT(box.order, frame.screenTextures.front().order);

    // The text is placed in world units and the box in pixels, so one has to be converted before
    // they can be compared.
    const Vec2 text = app->engine().camera().worldToScreen({frame.texts.back().world.tx, frame.texts.back().world.ty});
    EXPECT_NEAR(text.x, 270, 0.5);
    EXPECT_GT(text.y, box.rect.y);
    EXPECT_LT(text.y, box.rect.y + box.rect.height);
    // Screen y counts up from the bottom, so a small top edge means low on the screen.
    EXPECT_LT(box.rect.y + box.rect.height, 200) << "near the bottom";
    EXPECT_GT(box.rect.y, 0);
}

TEST(Toast, StaysForABaseTimePlusATimePerCharacter) {
    EXPECT_FLOAT_EQ(Toasts::secondsFor("Saved"), Toasts::kBaseSeconds + 5 * Toasts::kSecondsPerCharacter);
    // The é takes two bytes but counts once, so the word has four characters.
    EXPECT_FLOAT_EQ(Toasts::secondsFor("Café"), Toasts::kBaseSeconds + 4 * Toasts::kSecondsPerCharacter)
        << "characters, not bytes";
    const std::string longer = "Progress is not saved: the level file cannot be written";
    EXPECT_GT(Toasts::secondsFor(longer), 5.0f) << "about 15 characters a second to read, after the first look";

    auto app = testing::makeWidgetApp("widgets");
    showToast(app->engine(), longer);
    // Checks 0.1 seconds before the end and then 0.1 after it, so the result does not hang on
    // which frame the notice ends in.
    app->stepSeconds(Toasts::secondsFor(longer) - 0.1f);
    EXPECT_EQ(app->engine().toasts().current(), longer);
    app->stepSeconds(0.2f);
    EXPECT_EQ(app->engine().toasts().current(), "");
    EXPECT_EQ(drawnTexts(*app).back(), "Score") << "gone from the screen too";
}

TEST(Toast, ANewerNoticeWaitsItsTurnOnceAndOutlivesASceneLoad) {
    auto app = testing::makeWidgetApp("widgets");
    Toasts& toasts = app->engine().toasts();
    showToast(app->engine(), "first");
    app->stepSeconds(1.0f);
    showToast(app->engine(), "second");
    // This one is dropped because it equals the last notice waiting. The "first" after it is
    // accepted although the same text is on screen, since the last one waiting is "second".
    showToast(app->engine(), "second");
    showToast(app->engine(), "first");
    EXPECT_EQ(toasts.waiting(), 2u) << "the same text twice in a row waits once";
    app->engine().scenes().load("widgets");
    // One second of the first notice is already spent, so this covers the rest plus 0.05 to be
    // past the change.
    app->stepSeconds(Toasts::secondsFor("first") - 1.0f + 0.05f);
    EXPECT_EQ(toasts.current(), "second");
    EXPECT_EQ(drawnTexts(*app).back(), "second");
    // A full duration on top of those 0.05 seconds takes the second notice past its end as well.
    app->stepSeconds(Toasts::secondsFor("second"));
    EXPECT_EQ(toasts.current(), "first");

    // The ten texts all differ, so it is the limit that stops the queue from growing and not the
    // check for repeats.
    for (int i = 0; i < 10; ++i) showToast(app->engine(), "notice " + std::to_string(i));
    EXPECT_EQ(toasts.waiting(), Toasts::kMaxWaiting) << "a flood does not keep the screen busy for minutes";
}

TEST(Toast, ALongNoticeIsWrappedWithinTheScreenInAtMostThreeLines) {
    auto app = testing::makeWidgetApp("widgets");
    const std::string text =
        "Progress is not saved: the level file cannot be written, so this level's "
        "stars are kept only until the game is closed, and the next start "
        "begins from the last saved level again";
    showToast(app->engine(), text);
    app->step();
    const Camera& camera = app->engine().camera();
    const auto& lines = app->engine().toasts().lines(camera, app->render());
    ASSERT_EQ(lines.size(), 3u);
    // The text needs more than three lines, so the last one kept ends in an ellipsis.
    EXPECT_TRUE(lines.back().ends_with("\xE2\x80\xA6")) << lines.back();
    // The lines must be measured at the size taken from the screen height, as a width at another
    // size says nothing about the limit.
    const int size = Toasts::pixelSize(camera.screenHeight());
    for (const std::string& line : lines)
        EXPECT_LE(app->render().textWidth(line, size),
                  Toasts::maxLineWidth(camera.screenWidth(), camera.screenHeight()))
            << line;
    const auto& box = app->render().lastFrame().screenTextures.back();
    // The box leaves at least 4% of the width free on each side: on a screen 540 wide it stays
    // between 21.6 and 518.4.
    EXPECT_GE(box.rect.x, 0.04f * static_cast<float>(camera.screenWidth()));
    EXPECT_LE(box.rect.x + box.rect.width, 0.96f * static_cast<float>(camera.screenWidth()));
    // The wrapped lines reach the backend as one text call joined by line breaks, not as three
    // calls.
    EXPECT_EQ(app->render().lastFrame().texts.back().text, lines[0] + "\n" + lines[1] + "\n" + lines[2]);
}

}  // namespace
}  // namespace orchard::engine::ui
