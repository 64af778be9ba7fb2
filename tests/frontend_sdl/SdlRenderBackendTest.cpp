/*
 * Draws into a real window through SdlRenderBackend and reads pixels back to check placement,
 * turning, mirroring, tinting and stretching. SetUp writes the sprite, builds the backend and
 * opens a frame, so a test can draw at once. The redraw test compares two counters: presentCount
 * rises with each present, drawnCount only when the picture had to be drawn again. It runs twice,
 * through a canvas and on a window that keeps its picture.
 */
#include "frontend_sdl/SdlRenderBackend.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "SdlTestWindow.h"

#include <chrono>
#include <thread>

namespace orchard::sdl {
namespace {

// A 2 × 1 world-unit sprite, red on its left half and blue on its right, drawn
// through a camera of 96 pixels per unit centred on the origin.
class SdlRenderBackendTest : public testing::SdlTestWindow {
protected:
    void SetUp() override {
        // Has to run first, because the lines below use the window it makes.
        SdlTestWindow::SetUp();
        platform::test::writeFile(
            tempDir() / "halves.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
            R"(<rect width="100" height="100" fill="#ff0000"/><rect x="100" width="100" height="100" fill="#0000ff"/></svg>)");
        backend_ = std::make_unique<SdlRenderBackend>(*window_, tempDir());
        // The screen is 10 units high in this camera's view, so 960 pixels make 96 per unit.
        camera_.setScreenSize(540, 960);
        backend_->beginFrame(camera_);
    }
    void TearDown() override {
        backend_.reset();  // before SDL_ttf and the renderer go
        SdlTestWindow::TearDown();
    }

    void draw(const engine::LocalTransform& parent, const engine::LocalTransform& child, bool flipX = false,
              engine::Color color = {}) {
        // The parent stands on the left, so the child's transform applies first and the parent
        // then scales, turns and moves the result.
        const engine::WorldMatrix world =
            engine::WorldMatrix::fromLocal(parent) * engine::WorldMatrix::fromLocal(child);
        backend_->drawSprite({"halves", world, color, flipX, false, 0});
    }
    // The pixel at world point (x, y).
    Rgba at(float x, float y) {
        // World (-1.5, 2) is 270 - 144 = 126 across and 480 + 192 = 672 up, which is pixel row 960
        // - 672 = 288.
        const engine::Vec2 screen = camera_.worldToScreen({x, y});
        return pixelAt(static_cast<int>(screen.x), 960 - static_cast<int>(screen.y));
    }

    engine::Camera camera_;
    std::unique_ptr<SdlRenderBackend> backend_;
};

engine::LocalTransform placed(engine::Vec3 position, float rotation = 0, engine::Vec3 scale = {1, 1, 1}) {
    engine::LocalTransform local;
    local.position = position;
    local.rotation = rotation;
    local.scale = scale;
    return local;
}

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

TEST_F(SdlRenderBackendTest, PlacesSpritesThroughTheCameraWithParentTransforms) {
    draw({}, placed({-1, 2, 0}));
    // The sprite is centred on (-1, 2) and covers x from -2 to 0 and y from 1.5 to 2.5, so these
    // two points are the middles of its halves.
    EXPECT_TRUE(testing::near(at(-1.5f, 2), kRed));
    EXPECT_TRUE(testing::near(at(-0.5f, 2), kBlue));
    EXPECT_FALSE(testing::near(at(-1, 2.7f), kRed)) << "half a unit high";

    // A parent at (-1, -2) scaled ×2 puts its child's half-unit offset one unit to the right.
    draw(placed({-1, -2, 0}, 0, {2, 2, 1}), placed({0.5f, 0, 0}));
    // The centre is now at -1 + 2 × 0.5 = 0 and the sprite covers x from -2 to 2 and y from -3 to
    // -1. The points probed lie just inside these edges, where a sprite of the plain size would
    // not reach.
    EXPECT_TRUE(testing::near(at(-1.8f, -2), kRed));
    EXPECT_TRUE(testing::near(at(1.8f, -2), kBlue));
    EXPECT_TRUE(testing::near(at(-1, -1.1f), kRed)) << "twice as high";
}

TEST_F(SdlRenderBackendTest, TurnsCounterClockwiseAndMirrorsByFlipOrNegativeScale) {
    // Rotation is in degrees. A quarter turn takes the middle of the red half from (-0.5, 0) to
    // (0, -0.5), relative to the sprite's centre.
    draw({}, placed({-1.5f, 3, 0}, 90));
    EXPECT_TRUE(testing::near(at(-1.5f, 2.5f), kRed)) << "the left half turns to the bottom";
    EXPECT_TRUE(testing::near(at(-1.5f, 3.5f), kBlue));

    draw({}, placed({1.5f, 3, 0}), true);
    EXPECT_TRUE(testing::near(at(1, 3), kBlue));
    EXPECT_TRUE(testing::near(at(2, 3), kRed));

    // The child sits on the parent's mirror axis, x = 0, so it keeps its place and only its halves
    // change sides.
    draw(placed({}, 0, {-1, 1, 1}), placed({0, -3, 0}));
    EXPECT_TRUE(testing::near(at(-0.5f, -3), kBlue));
    EXPECT_TRUE(testing::near(at(0.5f, -3), kRed));
}

TEST_F(SdlRenderBackendTest, TintsWithOpacityAndStretchesScreenTextures) {
    draw({}, placed({}), false, {1, 1, 1, 0.5f});
    const Rgba background = pixelAt(10, 10);
    const Rgba half = at(-0.5f, 0);
    // Half opacity mixes the sprite and the background evenly. Red has no green in it, so the
    // green that remains is half the background's.
    EXPECT_NEAR(half.r, (255 + background.r) / 2, 3);
    EXPECT_NEAR(half.g, background.g / 2, 3);

    // The 2:1 picture is stretched over the whole portrait screen without keeping its shape, so
    // the halves reach the opposite corners.
    backend_->drawScreenTexture("halves", {0, 0, 540, 960}, {1, 1, 1, 1}, 0);
    EXPECT_TRUE(testing::near(pixelAt(5, 5), kRed));
    EXPECT_TRUE(testing::near(pixelAt(535, 955), kBlue));
}

TEST_F(SdlRenderBackendTest, AStretchedSpriteWhoseSideIsNoWholeTexelCountStillReachesItsEdge) {
    // 56.25 px wide at 100 px per unit: 56.25 texels, in a texture of 57.
    platform::test::writeFile(tempDir() / "dim.svg",
                              R"(<svg xmlns="http://www.w3.org/2000/svg" width="56.25" height="100">)"
                              R"(<rect width="56.25" height="100" fill="#ff0000"/></svg>)");
    // A height of 1000 gives the 100 pixels per unit at which the picture's width is not a whole
    // number of texels.
    camera_.setScreenSize(540, 1000);
    backend_->beginFrame(camera_);
    backend_->drawScreenTexture("dim", {0, 0, 540, 960}, {1, 1, 1, 1}, 0);
    // If all 57 texels were stretched over 540 pixels, the last one, only a quarter covered, would
    // fill x from about 530.5 to 540. The point at 537 lies in that strip.
    for (const int x : {2, 270, 530, 537})
        EXPECT_TRUE(testing::near(pixelAt(x, 480), kRed)) << "x " << x << ": no pale strip at the right edge";
}

// The same, drawn through the canvas texture or straight onto a window that
// keeps its picture (as the browser's canvas does); the software renderer's
// window does.
class SdlRenderBackendRedrawTest : public SdlRenderBackendTest, public ::testing::WithParamInterface<bool> {
protected:
    WindowSettings windowSettings() const override {
        WindowSettings settings = SdlRenderBackendTest::windowSettings();
        settings.keepsPicture = GetParam();
        return settings;
    }
};

INSTANTIATE_TEST_SUITE_P(CanvasOrKeptWindow, SdlRenderBackendRedrawTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "OnTheKeptWindow" : "ThroughTheCanvas";
                         });

TEST_P(SdlRenderBackendRedrawTest, DrawsAFrameAgainOnlyWhenItsPictureChanges) {
    // Ends the frame that SetUp opened, so the counters start from one present and one drawing.
    backend_->present();  // the set-up's empty frame
    ASSERT_EQ(backend_->drawnCount(), 1);
    // A frame of two sprites: one fixed at the top, one at `x`.
    const auto frame = [&](float x) {
        backend_->beginFrame(camera_);
        draw({}, placed({-1, 3, 0}));
        draw({}, placed({x, -3, 0}));
        backend_->present();
    };
    struct Step {
        const char* what;
        float x;
        // The running total of drawings after the step, not the number the step adds.
        int drawn;
    };
    // A move of 0.001 units is about 0.1 pixel and leaves the total at 2; a whole unit is 96
    // pixels and raises it to 3.
    const Step steps[] = {
        {"a new picture", 0, 2},   {"the same again", 0, 2}, {"moved by less than a pixel", 0.001f, 2},
        {"moved by a unit", 1, 3}, {"still there", 1, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        frame(step.x);
        EXPECT_EQ(backend_->drawnCount(), step.drawn);
    }

    // Only the second sprite moves: where it was and where it is are drawn
    // again, the rest of the picture stays.
    frame(-1);
    EXPECT_EQ(backend_->drawnCount(), 4);
    EXPECT_TRUE(testing::near(at(-1.5f, 3), kRed)) << "the sprite that stayed";
    EXPECT_TRUE(testing::near(at(-0.5f, 3), kBlue));
    EXPECT_TRUE(testing::near(at(-1.5f, -3), kRed)) << "the moved sprite where it is now";
    EXPECT_TRUE(testing::near(at(-0.5f, -3), kBlue));
    const Rgba background = pixelAt(10, 10);
    // Before the move the sprite covered x from 0 to 2, and now it covers -2 to 0. Both points lie
    // in the old area only, one in each half, so leftovers of either colour would show.
    EXPECT_TRUE(testing::near(at(1.5f, -3), background)) << "where it was, cleared";
    EXPECT_TRUE(testing::near(at(0.7f, -3), background));

    backend_->beginFrame(camera_);
    draw({}, placed({-1, 3, 0}));
    backend_->present();
    EXPECT_EQ(backend_->drawnCount(), 5) << "a sprite fewer is a change";

    backend_->redrawNextFrame();
    frame(-1);
    frame(-1);
    EXPECT_EQ(backend_->drawnCount(), 6) << "after being told the window lost its picture, once";

    const std::filesystem::path shot = tempDir() / "unchanged.png";
    // Asked for before the frame it applies to; the file is written even though that frame repeats
    // the one before.
    backend_->saveNextFrame(shot);
    frame(-1);
    EXPECT_EQ(backend_->drawnCount(), 6) << "an unchanged frame is not drawn for a screenshot either";
    const testing::PngImage picture(shot);
    const engine::Vec2 kept = camera_.worldToScreen({-1.5f, 3});
    EXPECT_TRUE(testing::near(picture.at(static_cast<int>(kept.x), 960 - static_cast<int>(kept.y)), kRed))
        << "the screenshot shows the picture on screen";
    // Unchanged frames are presented too: one from SetUp, five steps, the move, the frame with one
    // sprite, two repeats and the screenshot make 11, of which 6 were drawn.
    EXPECT_EQ(backend_->presentCount(), 11);
}

TEST_F(SdlRenderBackendTest, ADownloadedImageShowsOnceDrawnOffTheFrameWithoutAChangeOfCalls) {
    backend_->present();
    // A card that declares a size far beyond the screen, drawn where the ad's card goes.
    backend_->provideSprite("ad_download:card", R"(<svg xmlns="http://www.w3.org/2000/svg" width="409600")"
                                                R"( height="614400" viewBox="0 0 3 4"><rect width="3" height="4")"
                                                R"( fill="#00ff00"/></svg>)");
    const engine::ScreenRect card{120, 200, 300, 400};
    // The card covers x from 120 to 420 and y from 200 to 600, measured from the bottom, so its
    // middle is (270, 400), in pixel row 560.
    const auto cardShown = [&] { return testing::near(pixelAt(270, 960 - 400), {0, 255, 0, 255}); };
    // How long the image takes to draw is not known, so the loop stops as soon as the card shows
    // and uses up the ten seconds only on failure.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        // Each pass makes the same calls, so the backend itself has to notice that the image is
        // ready and draw the frame again.
        backend_->beginFrame(camera_);
        backend_->drawScreenTexture("ad_download:card", card, {}, 0);
        backend_->present();
        if (cardShown()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < deadline);
    EXPECT_TRUE(cardShown()) << "the frame that follows the drawing shows it, though its calls did not change";
    // Read only once the card is visible, because the number of drawings up to then depends on
    // timing; from here on it must not change.
    const int drawn = backend_->drawnCount();
    for (int i = 0; i < 3; ++i) {
        backend_->beginFrame(camera_);
        backend_->drawScreenTexture("ad_download:card", card, {}, 0);
        backend_->present();
    }
    EXPECT_EQ(backend_->drawnCount(), drawn) << "and then it is an unchanged frame again";
}

}  // namespace
}  // namespace orchard::sdl
