#include "frontend_sdl/Screenshot.h"

#include "SdlTestWindow.h"
#include "frontend_sdl/SdlHandles.h"

#include <SDL_image.h>

namespace orchard::sdl {
namespace {

using ScreenshotTest = testing::SdlTestWindow;

TEST_F(ScreenshotTest, SavesTheWholeDrawnFrameBarsIncludedAsPng) {
    window_->resize(740, 960);  // 100 units of bar on each side
    window_->beginFrame({10, 20, 30, 255}, {200, 100, 50, 255});
    const auto file = tempDir() / "frame.png";
    saveScreenshot(window_->renderer(), file);

    SurfaceHandle saved(IMG_Load(file.c_str()));
    ASSERT_NE(saved, nullptr) << IMG_GetError();
    SurfaceHandle rgba(SDL_ConvertSurfaceFormat(saved.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, window_->mapping().viewport().width + 2 * window_->mapping().viewport().x);
    const auto pixel = [&](int x, int y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        return Rgba{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    };
    EXPECT_TRUE(testing::near(pixel(5, 480), {10, 20, 30, 255}));
    EXPECT_TRUE(testing::near(pixel(rgba->w / 2, 480), {200, 100, 50, 255}));
}

}  // namespace
}  // namespace orchard::sdl
