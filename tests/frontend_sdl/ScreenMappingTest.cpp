#include "frontend_sdl/ScreenMapping.h"

#include <gtest/gtest.h>

namespace orchard::sdl {
namespace {

struct LetterboxCase {
    int drawableWidth;
    int drawableHeight;
    PixelRect expected;
};

TEST(Letterbox, KeepsThePortraitAspectWithBarsWhereTheWindowIsTooWideOrTooTall) {
    const LetterboxCase cases[] = {
        {540, 960, {0, 0, 540, 960}},      // exact fit, no bars
        {1080, 1920, {0, 0, 1080, 1920}},  // HiDPI exact fit
        {1000, 960, {230, 0, 540, 960}},   // too wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},   // too tall: bars above and below
        {541, 960, {0, 0, 540, 960}},      // one odd pixel goes to the bar, not a stretched screen
        {100, 1, {49, 0, 1, 1}},           // degenerate window still gives a drawable pixel
    };
    for (const auto& c : cases) {
        const PixelRect got = letterbox(c.drawableWidth, c.drawableHeight, 540, 960);
        SCOPED_TRACE(std::to_string(c.drawableWidth) + "x" + std::to_string(c.drawableHeight));
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
    }
}

TEST(ScreenMapping, PutsTheOriginAtTheBottomLeftOfTheScreen) {
    const ScreenMapping mapping(540, 960, 540, 960, 540, 960);
    const ScreenPoint topLeft = mapping.fromWindow(0, 0);
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 960);
    const ScreenPoint nearBottomRight = mapping.fromWindow(500, 900);
    EXPECT_FLOAT_EQ(nearBottomRight.x, 500);
    EXPECT_FLOAT_EQ(nearBottomRight.y, 60);
}

TEST(ScreenMapping, SubtractsTheBarsAndScalesWindowUnitsToHiDpiPixels) {
    // A 1000x960 window on a display with two pixels per window unit: bars of 230 units each side.
    const ScreenMapping mapping(1000, 960, 2000, 1920, 540, 960);
    EXPECT_FLOAT_EQ(mapping.pixelsPerWindowUnit(), 2);
    EXPECT_EQ(mapping.viewport().width, 1080);
    const ScreenPoint point = mapping.fromWindow(240, 950);
    EXPECT_FLOAT_EQ(point.x, 20);  // 480 px minus the 460 px bar
    EXPECT_FLOAT_EQ(point.y, 20);  // 1920 - 1900
    const ScreenPoint onBar = mapping.fromWindow(10, 0);
    EXPECT_LT(onBar.x, 0);
}

TEST(ScreenMapping, ReadsTouchPointsAsFractionsOfTheWindow) {
    const ScreenMapping mapping(540, 1200, 540, 1200, 540, 960);
    const ScreenPoint centre = mapping.fromNormalised(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(centre.x, 270);
    EXPECT_FLOAT_EQ(centre.y, 480);
}

}  // namespace
}  // namespace orchard::sdl
