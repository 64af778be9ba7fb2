// `orchard --level N` in a real window: the play scene with its board drawn.

#include "app/RunApp.h"

#include "../frontend_sdl/SdlTestWindow.h"
#include "../platform/TempFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "frontend_sdl/SdlFrontEnd.h"
#include "game/session/GameSession.h"
#include "game/shell/ScreenFade.h"
#include "launch/LevelStart.h"
#include "launch/WindowGame.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orchard::app {
namespace {

// The board as play.json lays it out, seen through its camera (96 px per world
// unit, the world origin at the screen's centre): seven columns 0.67 apart
// around x = 0, pieces resting from world y -4.07 in steps of 0.64.
int pixelX(int column) { return static_cast<int>(270 + 96 * (-2.0f + 0.67f * static_cast<float>(column))); }
int pixelY(int height) { return static_cast<int>(480 - 96 * (-4.07f + 0.64f * static_cast<float>(height))); }

// Share of the 31 × 31 pixels around a cell's centre that differ clearly
// between two pictures.
float changedShare(const sdl::testing::PngImage& a, const sdl::testing::PngImage& b, int column, int height) {
    int changed = 0;
    int all = 0;
    for (int dy = -15; dy <= 15; ++dy)
        for (int dx = -15; dx <= 15; ++dx) {
            const int x = pixelX(column) + dx;
            const int y = pixelY(height) + dy;
            changed += !sdl::testing::near(a.at(x, y), b.at(x, y), 40);
            ++all;
        }
    return static_cast<float>(changed) / static_cast<float>(all);
}

// Runs the app as `orchard --level 17 --seed 5 --screenshot FILE --frames N`
// does, each time with the fresh session of a new run.
std::filesystem::path levelScreenshot(const std::filesystem::path& folder, const char* name, int frames) {
    AppOptions options;
    options.level = 17;
    options.seed = 5;
    options.dataDir = folder / "data";
    options.screenshot = folder / name;
    options.frames = frames;
    EXPECT_EQ(runApp(options), 0);
    return options.screenshot;
}

// The play scene's second frame for the same level and seed, its fade overlay
// held transparent: every piece is still above the board, behind the sky.
std::filesystem::path emptyBoardScreenshot(const std::filesystem::path& folder) {
    const std::filesystem::path picture = folder / "empty.png";
    {
        launch::WindowGameOptions setup;
        setup.seed = 5;
        setup.dataFolder = folder / "data";
        launch::WindowGame window(setup);
        sdl::SdlFrontEnd& frontEnd = window.frontEnd();
        launch::handToPlayState(window.session(), launch::chooseLevel(window.dataFolder(), 17),
                                frontEnd.engine().preferences());
        frontEnd.engine().scenes().load(launch::kPlayScene);
        EXPECT_TRUE(frontEnd.frame(1.0f / 60));
        engine::GameObject* canvas = frontEnd.engine().world().find("Canvas");
        game::ScreenFade* overlay = canvas != nullptr ? canvas->getComponent<game::ScreenFade>() : nullptr;
        EXPECT_NE(overlay, nullptr) << "play.json opens with a fade overlay";
        if (overlay != nullptr) overlay->opacity = 0;
        frontEnd.saveNextFrame(picture);
        EXPECT_TRUE(frontEnd.frame(1.0f / 60));
    }
    return picture;
}

// The two pictures of level 17 with seed 5, made once for the suite.
class LevelScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new platform::test::TempFolder;
        empty_ = new sdl::testing::PngImage(emptyBoardScreenshot(folder_->path()));
        // Five seconds: past the start delay, the board has come to rest.
        full_ = new sdl::testing::PngImage(levelScreenshot(folder_->path(), "full.png", 300));
    }
    static void TearDownTestSuite() {
        delete full_;
        delete empty_;
        delete folder_;
    }
    static platform::test::TempFolder* folder_;
    static sdl::testing::PngImage* empty_;
    static sdl::testing::PngImage* full_;
};
platform::test::TempFolder* LevelScreenshot::folder_ = nullptr;
sdl::testing::PngImage* LevelScreenshot::empty_ = nullptr;
sdl::testing::PngImage* LevelScreenshot::full_ = nullptr;

TEST_F(LevelScreenshot, StartingALevelShowsItsBoardFilledWithPieces) {
    ASSERT_EQ(full_->width(), 540);
    ASSERT_EQ(full_->height(), 960);
    int drawn = 0;
    for (int column = 0; column < 7; ++column)
        for (int height = 0; height < 9; ++height) drawn += changedShare(*empty_, *full_, column, height) > 0.25f;
    EXPECT_EQ(drawn, 63) << "cells where a piece now stands over the empty board";
}

TEST_F(LevelScreenshot, PiecesDroppedInAboveTheBoardAreHiddenUntilTheyPassItsTopEdge) {
    // On the second frame the 63 pieces are on their way down from world y 2.55
    // and above, over the top bar and the time bar; none of it may show. Rows
    // from the board's top edge (world 1.73) to the screen's top, leaving out
    // the time bar (world 2.08 to 2.52), whose length has changed by five seconds.
    int changed = 0;
    int all = 0;
    for (int y = 2; y < 480 - static_cast<int>(96 * 1.75f); y += 2) {
        const float worldY = static_cast<float>(480 - y) / 96.0f;
        if (worldY > 2.05f && worldY < 2.55f) continue;
        for (int x = 1; x < 540; x += 2) {
            changed += !sdl::testing::near(empty_->at(x, y), full_->at(x, y), 24);
            ++all;
        }
    }
    EXPECT_LT(static_cast<float>(changed) / static_cast<float>(all), 0.01f);
}

}  // namespace
}  // namespace orchard::app
