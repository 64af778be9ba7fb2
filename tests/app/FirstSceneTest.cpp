// `orchard` without --scene or --level in a real window: the loading scene,
// which opens from its black fade overlay and then shows its own picture.

#include "app/RunApp.h"

#include "../frontend_sdl/SdlTestWindow.h"
#include "../platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orchard::app {
namespace {

// Runs the app as `orchard --seed 3 --screenshot FILE --frames N` does.
std::filesystem::path firstSceneScreenshot(const std::filesystem::path& folder, const char* name, int frames) {
    AppOptions options;
    options.dataDir = folder / "data";
    options.seed = 3;
    options.screenshot = folder / name;
    options.frames = frames;
    EXPECT_EQ(runApp(options), 0);
    return options.screenshot;
}

// Share of the picture's pixels, on a grid of every 10th, that are nearly black.
float blackShare(const sdl::testing::PngImage& image) {
    int black = 0;
    int all = 0;
    for (int y = 5; y < image.height(); y += 10)
        for (int x = 5; x < image.width(); x += 10) {
            black += sdl::testing::near(image.at(x, y), {0, 0, 0, 255}, 6);
            ++all;
        }
    return static_cast<float>(black) / static_cast<float>(all);
}

TEST(FirstScene, IsTheLoadingSceneOpeningFromBlack) {
    platform::test::TempFolder folder;
    const sdl::testing::PngImage opening(firstSceneScreenshot(folder.path(), "opening.png", 1));
    ASSERT_EQ(opening.width(), 540);
    EXPECT_GT(blackShare(opening), 0.99f) << "the overlay is all but opaque on the first frame";

    // Three seconds in: the overlay has gone (two seconds) and the fade out has
    // not begun (3.6 s).
    const sdl::testing::PngImage shown(firstSceneScreenshot(folder.path(), "shown.png", 180));
    EXPECT_LT(blackShare(shown), 0.05f);
}

}  // namespace
}  // namespace orchard::app
