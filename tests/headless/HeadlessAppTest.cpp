// The headless harness itself: its data folder, world-point input and stepping.

#include <gtest/gtest.h>

#include <filesystem>

#include "headless/HeadlessApp.h"

namespace orchard::headless {
namespace {

TEST(HeadlessApp, KeepsPreferencesInATemporaryDataFolderThatGoesWithIt) {
    // Declared outside the block so that the path can still be checked once the app, and its
    // folder with it, is gone.
    std::filesystem::path folder;
    {
        HeadlessApp app;
        folder = app.dataFolder();
        app.preferences().setInt("Coins", 120);
        EXPECT_TRUE(std::filesystem::exists(platform::preferencesFile(folder)));
        // The engine must share the app's preferences: the 120 set through the app is read back
        // through the engine, whose default would be 0.
        ASSERT_NE(app.engine().preferences(), nullptr);
        EXPECT_EQ(app.engine().preferences()->getInt("Coins", 0), 120);
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(HeadlessApp, PressAtAWorldPointArrivesAsThatPointThroughTheCamera) {
    HeadlessApp app;
    app.pressWorld({1.5f, -2.25f});
    app.step();
    const engine::Vec2 seen = app.engine().camera().screenToWorld(app.engine().input().pointerPosition());
    EXPECT_NEAR(seen.x, 1.5f, 1e-4f);
    EXPECT_NEAR(seen.y, -2.25f, 1e-4f);
    EXPECT_TRUE(app.engine().input().pointerWentDown());
}

TEST(HeadlessApp, StepsUntilAConditionHoldsOrTheFramesRunOut) {
    HeadlessApp app;
    // The first call must stop as soon as the count is 5, not use up its 10 frames. The second
    // never succeeds and uses all 3, so the count ends at 5 + 3 = 8, or 8/60 s.
    EXPECT_TRUE(app.stepUntil([&] { return app.engine().time().frameCount() == 5; }, 10));
    EXPECT_FALSE(app.stepUntil([] { return false; }, 3));
    EXPECT_EQ(app.engine().time().frameCount(), 8u);
    EXPECT_FLOAT_EQ(app.engine().time().time(), 8.0f / 60.0f);
}

}  // namespace
}  // namespace orchard::headless
