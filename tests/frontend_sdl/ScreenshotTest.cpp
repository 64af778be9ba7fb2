/*
 * Clears a letterboxed window with one colour for the bars and one for the screen, saves it as PNG
 * and reads both colours back.
 */
#include "frontend_sdl/Screenshot.h"

#include "SdlTestWindow.h"

namespace orchard::sdl {
namespace {

using ScreenshotTest = testing::SdlTestWindow;

TEST_F(ScreenshotTest, SavesTheWholeDrawnFrameBarsIncludedAsPng) {
    window_->resize(740, 960);  // 100 units of bar on each side
    window_->beginFrame({10, 20, 30, 255}, {200, 100, 50, 255});
    const auto file = tempDir() / "frame.png";
    saveScreenshot(window_->renderer(), file);

    const testing::PngImage saved(file);
    // Counted in drawable pixels, so it also holds on HiDPI; at one pixel per unit it is 540 + 2 ×
    // 100 = 740.
    EXPECT_EQ(saved.width(), window_->mapping().viewport().width + 2 * window_->mapping().viewport().x);
    EXPECT_TRUE(testing::near(saved.at(5, 480), {10, 20, 30, 255}));
    EXPECT_TRUE(testing::near(saved.at(saved.width() / 2, 480), {200, 100, 50, 255}));
}

}  // namespace
}  // namespace orchard::sdl
