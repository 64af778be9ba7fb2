// `orchard --level N` in a real window: the play scene with its board drawn.

#include "RunOrchard.h"

#include "../frontend_sdl/SdlTestWindow.h"
#include "../platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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

TEST(LevelScreenshot, StartingALevelShowsItsBoardFilledWithPieces) {
    platform::test::TempFolder folder;
    const std::string data = "--level 17 --seed 5 --data-dir '" + (folder.path() / "data").string() + "'";
    const std::string empty = (folder.path() / "empty.png").string();
    const std::string full = (folder.path() / "full.png").string();
    // The first frame: the pieces are still above the board, where they are dropped.
    ASSERT_EQ(test::runOrchard("", data + " --screenshot '" + empty + "' --frames 1").status, 0);
    // Five seconds: past the start delay, the board has come to rest.
    const test::Outcome run = test::runOrchard("", data + " --screenshot '" + full + "' --frames 300");
    ASSERT_EQ(run.status, 0) << run.output;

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
