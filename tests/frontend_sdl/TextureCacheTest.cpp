/*
 * Checks how sprites become textures, on two paths. A sprite from a file in the folder is
 * rasterised within spriteTexture() at the window's density. One handed over with provide() is
 * requested by spriteTexture() and drawn on a raster worker, so the tests call finishRasters() and
 * then look it up again; its result tells whether there was anything to finish. The tests also
 * cover eviction by frame count, refused images and the time budget, with captured log lines
 * showing that a failure is reported once.
 */
#include "frontend_sdl/TextureCache.h"

#include "frontend_sdl/SdlError.h"
#include "platform/Log.h"
#include "SdlTestWindow.h"

#include <chrono>
#include <string>

namespace orchard::sdl {
namespace {

class TextureCacheTest : public testing::SdlTestWindow {
protected:
    void writeSprite(const std::string& name, const std::string& svg) {
        platform::test::writeFile(tempDir() / (name + ".svg"), svg);
    }
};

constexpr const char* kRedBar =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50"><rect width="100" height="50" fill="#ff0000"/></svg>)";

// The texture's size in pixels, as against SpriteTexture's own width and height, which are in
// world units.
std::pair<int, int> textureSize(const SpriteTexture& sprite) {
    int width = 0;
    int height = 0;
    checkSdl(SDL_QueryTexture(sprite.texture.get(), nullptr, nullptr, &width, &height), "SDL_QueryTexture");
    return {width, height};
}

TEST_F(TextureCacheTest, RasterisesEachSpriteAtTheWindowDensityAndAgainWhenItChanges) {
    writeSprite("bar", kRedBar);
    TextureCache cache(window_->renderer(), tempDir());
    // 100 SVG pixels make one world unit, so the 100 × 50 bar is 1.0 × 0.5 units, and at 200
    // pixels per unit its texture is 200 × 100.
    cache.setPixelsPerUnit(200);
    const SpriteTexture* sharp = cache.spriteTexture("bar");
    ASSERT_NE(sharp, nullptr);
    EXPECT_FLOAT_EQ(sharp->width, 1.0f);
    EXPECT_FLOAT_EQ(sharp->height, 0.5f);
    EXPECT_EQ(textureSize(*sharp), std::make_pair(200, 100));
    EXPECT_EQ(cache.spriteTexture("bar"), sharp) << "a second use must come from the cache";

    cache.setPixelsPerUnit(50);
    // The new density calls for a new texture, so `sharp` is not used from here on.
    const SpriteTexture* coarse = cache.spriteTexture("bar");
    ASSERT_NE(coarse, nullptr);
    EXPECT_EQ(textureSize(*coarse), std::make_pair(50, 25));
    EXPECT_FLOAT_EQ(coarse->width, 1.0f);

    window_->beginFrame({0, 0, 0, 255}, {0, 0, 0, 255});
    // The 50 × 25 texture is stretched to 100 × 50, so (60, 35) is the middle of the bar and (200,
    // 200) is bare background.
    const SDL_Rect where{10, 10, 100, 50};
    checkSdl(SDL_RenderCopy(window_->renderer(), coarse->texture.get(), nullptr, &where), "SDL_RenderCopy");
    EXPECT_TRUE(testing::near(pixelAt(60, 35), {255, 0, 0, 255}));
    EXPECT_TRUE(testing::near(pixelAt(200, 200), {0, 0, 0, 255}));
}

TEST_F(TextureCacheTest, AMissingOrSizelessSpriteIsLoggedOnceAndDrawsNothing) {
    writeSprite("nosize", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="1" height="1"/></svg>)");
    TextureCache cache(window_->renderer(), tempDir());
    platform::LogCapture log;
    EXPECT_EQ(cache.spriteTexture("absent"), nullptr);
    EXPECT_EQ(cache.spriteTexture("absent"), nullptr);
    EXPECT_EQ(cache.spriteTexture("nosize"), nullptr);
    // Three lookups but two lines: the second request for "absent" adds none.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("sprite \"absent\" not drawn"));
    EXPECT_TRUE(log.contains("no width and height"));
}

TEST_F(TextureCacheTest, DropsTexturesNotUsedForALongWhileAndKeepsThoseInUse) {
    writeSprite("shown", kRedBar);
    writeSprite("left", kRedBar);
    TextureCache cache(window_->renderer(), tempDir());
    ASSERT_NE(cache.spriteTexture("left"), nullptr);
    // Asked for in frame 0, then not in the kKeepFrames frames after it.
    for (std::uint64_t frame = 0; frame <= TextureCache::kKeepFrames; ++frame) {
        // Looked up before every endFrame(), which keeps "shown" in use while "left" ages.
        ASSERT_NE(cache.spriteTexture("shown"), nullptr);
        ASSERT_EQ(cache.size(), 2u) << "still kept in frame " << frame;
        cache.endFrame();
    }
    // The loop ends kKeepFrames + 1 frames, and the last endFrame() is the one that drops "left".
    EXPECT_EQ(cache.size(), 1u);
    cache.endFrame();
    EXPECT_EQ(cache.size(), 1u) << "the one in use stays";
    EXPECT_NE(cache.spriteTexture("left"), nullptr) << "rasterised again when it is drawn again";
    EXPECT_EQ(cache.size(), 2u);
}

/// An SVG card of `shapes` rectangles over its whole face, declared `width` × `height`.
std::string card(const std::string& width, const std::string& height, int shapes, const char* fill = "#00ff00") {
    // The viewBox stays 300 × 450 whatever size is declared, so the rectangles cover the whole
    // card even when it claims to be 409600 wide.
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + width + R"(" height=")" + height +
                      R"(" viewBox="0 0 300 450">)";
    for (int i = 0; i < shapes; ++i) svg += std::string(R"(<rect width="300" height="450" fill=")") + fill + "\"/>";
    return svg + "</svg>";
}

TEST_F(TextureCacheTest, AProvidedSpriteIsRasterisedOffTheFrameAtItsSizeOnScreenNotTheSizeItDeclares) {
    TextureCache cache(window_->renderer(), tempDir());
    // This failed lookup comes before the log capture starts, so its message does not count
    // against the empty log expected at the end.
    EXPECT_EQ(cache.spriteTexture("ad_download:card"), nullptr) << "no file of that name";
    platform::LogCapture log;
    cache.provide("ad_download:card", card("409600", "614400", 3));
    const PixelSize onScreen{300, 450};
    // The lookup itself queues the drawing for this box; without it finishRasters() would have
    // nothing to wait for.
    EXPECT_EQ(cache.spriteTexture("ad_download:card", onScreen), nullptr) << "the frame does not wait for the drawing";
    EXPECT_TRUE(cache.finishRasters());
    const SpriteTexture* green = cache.spriteTexture("ad_download:card", onScreen);
    ASSERT_NE(green, nullptr) << "providing clears the earlier failure";
    EXPECT_EQ(textureSize(*green), std::make_pair(300, 450));
    // 409600 declared pixels at 100 per unit are 4096 units, though the texture is just 300 × 450.
    EXPECT_FLOAT_EQ(green->width, 4096.0f) << "its natural size in world units is still what it declares";

    window_->beginFrame({0, 0, 0, 255}, {0, 0, 0, 255});
    const SDL_Rect where{10, 10, 300, 450};
    checkSdl(SDL_RenderCopy(window_->renderer(), green->texture.get(), nullptr, &where), "SDL_RenderCopy");
    EXPECT_TRUE(testing::near(pixelAt(160, 235), {0, 255, 0, 255}));

    // A 2:3 card fitted into 310 × 440 would be about 293 × 440, close enough to the existing 300
    // × 450 to reuse it.
    EXPECT_EQ(cache.spriteTexture("ad_download:card", PixelSize{310, 440}), green)
        << "a card breathing by a few percent";
    EXPECT_FALSE(cache.finishRasters()) << "is not drawn again";
    cache.setPixelsPerUnit(200);
    // Half the size is too far off to reuse for good: the lookup returns the old texture and also
    // queues a smaller one.
    EXPECT_EQ(cache.spriteTexture("ad_download:card", PixelSize{150, 225}), green) << "the old one stands in";
    EXPECT_TRUE(cache.finishRasters());
    const SpriteTexture* smaller = cache.spriteTexture("ad_download:card", PixelSize{150, 225});
    ASSERT_NE(smaller, nullptr);
    EXPECT_EQ(textureSize(*smaller), std::make_pair(150, 225)) << "a card drawn smaller is drawn again smaller";

    // One image shown as a banner and as a card in the same frames: a texture for each.
    const PixelSize banner{480, 75};
    cache.spriteTexture("ad_download:card", banner);
    cache.spriteTexture("ad_download:card", onScreen);
    cache.finishRasters();
    const SpriteTexture* wide = cache.spriteTexture("ad_download:card", banner);
    const SpriteTexture* tall = cache.spriteTexture("ad_download:card", onScreen);
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(tall, nullptr);
    // Height is the limit: 75 pixels high at 2:3 gives 50 wide, far less than the banner's 480.
    EXPECT_EQ(textureSize(*wide), std::make_pair(50, 75)) << "as large as fits in the banner";
    EXPECT_EQ(textureSize(*tall), std::make_pair(300, 450));
    EXPECT_FALSE(cache.finishRasters()) << "neither is drawn again";

    cache.provide("ad_download:card", card("300", "450", 1, "#ff0000"));
    EXPECT_EQ(cache.spriteTexture("ad_download:card", onScreen), nullptr) << "a new text drops the old texture";
    EXPECT_TRUE(cache.finishRasters());
    ASSERT_NE(cache.spriteTexture("ad_download:card", onScreen), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

// One refused image: `what` labels the case in test output, `reason` is a part of the log message
// it must cause.
struct Refused {
    const char* what;
    std::string svg;
    const char* reason;
};

TEST_F(TextureCacheTest, AProvidedSpriteThatADownloadedImageMayNotBeIsLoggedAndNeverDrawn) {
    // 1e39 is a well-formed number but lies above the largest float, about 3.4e38, so it counts as
    // infinite.
    const Refused cases[] = {
        {"NaN", card("nan", "nan", 1), "needs a width and a height in px"},
        {"infinite", card("1e39", "450", 1), "needs a width and a height in px"},
        {"no size", R"(<svg xmlns="http://www.w3.org/2000/svg"/>)", "needs a width and a height in px"},
        {"5,000 shapes", card("300", "450", 5000), "more than 1000 elements"},
        {"not SVG", "GIF89a", "not SVG"},
    };
    for (const Refused& refused : cases) {
        SCOPED_TRACE(refused.what);
        // A new cache and log for each case, so that exactly one line can be expected below.
        TextureCache cache(window_->renderer(), tempDir());
        platform::LogCapture log;
        cache.provide("ad_download:bad", refused.svg);
        EXPECT_EQ(cache.spriteTexture("ad_download:bad", PixelSize{300, 450}), nullptr);
        // False shows the image was turned away before any job reached the worker.
        EXPECT_FALSE(cache.finishRasters()) << "nothing is drawn";
        EXPECT_EQ(cache.spriteTexture("ad_download:bad"), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("sprite \"ad_download:bad\" not drawn: the downloaded image: "));
        EXPECT_TRUE(log.contains(refused.reason)) << log.lines()[0];
    }
}

TEST_F(TextureCacheTest, AProvidedSpriteThatTakesLongerThanTheBudgetIsDroppedAndNotDrawnAgain) {
    // With a budget of 0 ms a drawing of 200 shapes runs over on any machine, so the test needs no
    // slow image.
    TextureCache cache(window_->renderer(), tempDir(), SvgRasterWorkerOptions{.budget = std::chrono::milliseconds(0)});
    platform::LogCapture log;
    cache.provide("ad_download:slow", card("300", "450", 200));
    EXPECT_EQ(cache.spriteTexture("ad_download:slow", PixelSize{300, 450}), nullptr);
    // True because a job did run, although its result is thrown away.
    EXPECT_TRUE(cache.finishRasters());
    // Twice the size would normally queue another drawing; the failure belongs to the sprite and
    // not to one box.
    EXPECT_EQ(cache.spriteTexture("ad_download:slow", PixelSize{600, 900}), nullptr);
    EXPECT_FALSE(cache.finishRasters()) << "not tried again at another size";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("ms allowed")) << log.lines()[0];
}

}  // namespace
}  // namespace orchard::sdl
