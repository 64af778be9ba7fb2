#include "frontend_sdl/SdlFrontEnd.h"

#include "../platform/TempFolder.h"
#include "DemoGreeter.h"
#include "engine/Engine.h"
#include "SdlTestWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace orchard::sdl {
namespace {

using sdl::Rgba;

// Renders the demo scene with the real renderer for five frames of 1/60 s,
// saves the last as PNG and reads the picture back.
class DemoSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path& folder = folder_.path();
        const std::filesystem::path picture = folder / "demo.png";
        {
            SdlFrontEndConfig config;
            config.assetsRoot = testing::demoAssets();
            config.dataFolder = folder / "data";
            config.seed = 7;
            config.registerComponents = testing::registerDemoComponents;
            config.vsync = false;
            SdlFrontEnd frontEnd(config);
            frontEnd.engine().scenes().load("demo");
            for (int frame = 1; frame <= 5; ++frame) {
                if (frame == 5) frontEnd.saveNextFrame(picture);
                ASSERT_TRUE(frontEnd.frame(1.0f / 60));
            }
        }
        image_ = std::make_unique<testing::PngImage>(picture);
    }

    // Pixel at a world point of the demo's camera (96 px per unit, origin at the centre).
    Rgba atWorld(float x, float y) const {
        return image_->at(static_cast<int>(270 + x * 96), static_cast<int>(480 - y * 96));
    }

    platform::test::TempFolder folder_;
    std::unique_ptr<testing::PngImage> image_;
};

constexpr float kVeilOpacity = 0.25f;  // the demo's black overlay
constexpr Rgba kTile{0x2e, 0x9e, 0x4f, 255};

Rgba underVeil(Rgba colour) {
    const auto dim = [](Uint8 c) { return static_cast<Uint8>(static_cast<float>(c) * (1 - kVeilOpacity) + 0.5f); };
    return {dim(colour.r), dim(colour.g), dim(colour.b), 255};
}

TEST_F(DemoSmokeTest, ShowsTheTileInItsColourWhereItStandsUnderTheVeil) {
    ASSERT_EQ(image_->width(), 540);
    ASSERT_EQ(image_->height(), 960);
    EXPECT_TRUE(sdl::testing::near(atWorld(0, 1.5f), underVeil(kTile), 4));
    EXPECT_TRUE(sdl::testing::near(atWorld(0.4f, 1.1f), underVeil(kTile), 4));
    EXPECT_FALSE(sdl::testing::near(atWorld(0, 2.1f), underVeil(kTile), 30)) << "the tile is one unit high";
}

TEST_F(DemoSmokeTest, TheFadeOverlayDimsEverythingByItsOpacity) {
    const Rgba tile = atWorld(0, 1.5f);
    EXPECT_NEAR(1.0f - static_cast<float>(tile.g) / kTile.g, kVeilOpacity, 0.02f);
    // The empty screen is the backend's background, dimmed the same way.
    EXPECT_TRUE(sdl::testing::near(atWorld(-2.5f, -4.5f), underVeil({33, 41, 56, 255}), 3));
}

TEST_F(DemoSmokeTest, TheTitleTextIsDrawn) {
    int inked = 0;
    for (int y = 40; y < 130; ++y)
        for (int x = 90; x < 450; ++x)
            inked += sdl::testing::near(image_->at(x, y), underVeil({255, 237, 178, 255}), 12);
    EXPECT_GT(inked, 2000) << "glyph pixels of \"Orchard\" in the title box";
    int stray = 0;
    for (int x = 0; x < 60; ++x) stray += sdl::testing::near(image_->at(x, 85), underVeil({255, 237, 178, 255}), 12);
    EXPECT_EQ(stray, 0) << "and none left of it";
}

}  // namespace
}  // namespace orchard::sdl
