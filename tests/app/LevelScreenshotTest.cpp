// `orchard --level N` in a real window: the play scene with its board drawn.

#include "app/RunApp.h"

#include "../frontend_sdl/SdlTestWindow.h"
#include "../platform/TempFolder.h"
#include "game/core/PlayStateReset.h"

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
// does, each time from the play state of a fresh process.
std::filesystem::path levelScreenshot(const std::filesystem::path& folder, const char* name, int frames) {
    game::resetPlayStateForTests();
    AppOptions options;
    options.level = 17;
    options.seed = 5;
    options.dataDir = folder / "data";
    options.screenshot = folder / name;
    options.frames = frames;
    EXPECT_EQ(runApp(options), 0);
    game::resetPlayStateForTests();
    return options.screenshot;
}

TEST(LevelScreenshot, StartingALevelShowsItsBoardFilledWithPieces) {
    platform::test::TempFolder folder;
    // The first frame: the pieces are still above the board, where they are dropped.
    const std::filesystem::path empty = levelScreenshot(folder.path(), "empty.png", 1);
    // Five seconds: past the start delay, the board has come to rest.
    const std::filesystem::path full = levelScreenshot(folder.path(), "full.png", 300);

    const sdl::testing::PngImage before(empty);
    const sdl::testing::PngImage after(full);
    ASSERT_EQ(after.width(), 540);
    ASSERT_EQ(after.height(), 960);
    int drawn = 0;
    for (int column = 0; column < 7; ++column)
        for (int height = 0; height < 9; ++height) drawn += changedShare(before, after, column, height) > 0.25f;
    EXPECT_EQ(drawn, 63) << "cells where a piece now stands over the empty board";
}

}  // namespace
}  // namespace orchard::app
