/*
 * Checks that a text loaded from a scene file keeps its fields and is drawn at its object's world
 * placement, and that a bad field stops the load with an error naming it.
 */
#include "engine/ui/Text.h"

#include "engine/GameObject.h"
#include "engine/SceneError.h"
#include "engine/ui/WidgetComponents.h"
#include "engine/World.h"
#include "WidgetTestApp.h"

#include <gtest/gtest.h>

namespace orchard::engine::ui {
namespace {

TEST(Text, DrawsItsFieldsFromTheSceneAtTheObjectsWorldPlacement) {
    auto app = testing::makeWidgetApp("widgets");
    const Text* label = app->world().find("Label")->getComponent<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->alignment, TextAlignment::Right);
    EXPECT_FLOAT_EQ(label->lineHeight, 0.25f);

    // makeWidgetApp has already run a frame, so the last frame is filled without another step.
    const auto& texts = app->render().lastFrame().texts;
    const auto drawn = std::find_if(texts.begin(), texts.end(), [](const auto& call) { return call.text == "Score"; });
    ASSERT_NE(drawn, texts.end());
    EXPECT_FLOAT_EQ(drawn->world.tx, 1.0f);
    EXPECT_FLOAT_EQ(drawn->world.ty, 3.0f);
    EXPECT_FLOAT_EQ(drawn->world.a, 2.0f);
    EXPECT_EQ(drawn->color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(drawn->sortingOrder, 3);
}

TEST(Text, RejectsAnUnknownAlignmentNamingTheField) {
    headless::HeadlessOptions options;
    options.assetsRoot = testing::widgetFixtures();
    options.firstScene = "bad_alignment";
    // Built outside the try block because the scene loads during the step, which is where the
    // error is expected. FAIL reports a load that went through.
    headless::HeadlessApp app(options);
    try {
        app.step();
        FAIL() << "the scene loaded";
    } catch (const SceneError& error) {
        EXPECT_EQ(error.component(), "Text");
        EXPECT_EQ(error.field(), "alignment");
        EXPECT_NE(std::string(error.what()).find("\"middle\""), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace orchard::engine::ui
