#include "engine/ui/Toast.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "WidgetTestApp.h"

#include <gtest/gtest.h>

namespace orchard::engine::ui {
namespace {

std::vector<std::string> drawnTexts(headless::HeadlessApp& app) {
    std::vector<std::string> texts;
    for (const auto& call : app.render().lastFrame().texts) texts.push_back(call.text);
    return texts;
}

int toastObjects(headless::HeadlessApp& app) {
    int count = 0;
    for (const GameObject* object : app.world().objects()) count += object->getComponent<ToastView>() != nullptr;
    return count;
}

TEST(Toast, ShowsAboutTwoSecondsOverTheSceneAtTheBottomOfTheScreen) {
    auto app = testing::makeWidgetApp("widgets");
    showToast(app->engine(), "Saved");
    app->step();
    const auto& frame = app->render().lastFrame();
    ASSERT_FALSE(frame.texts.empty());
    EXPECT_EQ(frame.texts.back().text, "Saved") << "drawn after every scene text";
    EXPECT_EQ(frame.sprites.back().sprite, "ui_toast");
    const Vec2 onScreen =
        app->engine().camera().worldToScreen({frame.texts.back().world.tx, frame.texts.back().world.ty});
    EXPECT_NEAR(onScreen.x, 270, 0.5);
    EXPECT_LT(onScreen.y, 200) << "near the bottom";

    app->stepSeconds(1.5f);
    EXPECT_EQ(drawnTexts(*app).back(), "Saved");
    app->stepSeconds(0.6f);
    EXPECT_EQ(drawnTexts(*app).back(), "Score") << "gone after two seconds";
}

TEST(Toast, ANewerNoticeReplacesTheOlderAndOutlivesASceneLoad) {
    auto app = testing::makeWidgetApp("widgets");
    showToast(app->engine(), "first");
    app->stepSeconds(1.5f);
    showToast(app->engine(), "second");
    app->engine().scenes().load("widgets");
    app->stepSeconds(1.0f);
    const auto texts = drawnTexts(*app);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "first"), 0);
    EXPECT_EQ(texts.back(), "second") << "its two seconds count from its own start";
    EXPECT_EQ(toastObjects(*app), 1);
}

}  // namespace
}  // namespace orchard::engine::ui
