#include "frontend_sdl/TextureCache.h"

#include "frontend_sdl/SdlError.h"
#include "platform/Log.h"
#include "SdlTestWindow.h"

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

std::pair<int, int> textureSize(const SpriteTexture& sprite) {
    int width = 0;
    int height = 0;
    checkSdl(SDL_QueryTexture(sprite.texture.get(), nullptr, nullptr, &width, &height), "SDL_QueryTexture");
    return {width, height};
}

TEST_F(TextureCacheTest, RasterisesEachSpriteAtTheWindowDensityAndAgainWhenItChanges) {
    writeSprite("bar", kRedBar);
    TextureCache cache(window_->renderer(), tempDir());
    cache.setPixelsPerUnit(200);
    const SpriteTexture* sharp = cache.get("bar");
    ASSERT_NE(sharp, nullptr);
    EXPECT_FLOAT_EQ(sharp->width, 1.0f);
    EXPECT_FLOAT_EQ(sharp->height, 0.5f);
    EXPECT_EQ(textureSize(*sharp), std::make_pair(200, 100));
    EXPECT_EQ(cache.get("bar"), sharp) << "a second use must come from the cache";

    cache.setPixelsPerUnit(50);
    const SpriteTexture* coarse = cache.get("bar");
    ASSERT_NE(coarse, nullptr);
    EXPECT_EQ(textureSize(*coarse), std::make_pair(50, 25));
    EXPECT_FLOAT_EQ(coarse->width, 1.0f);

    window_->beginFrame({0, 0, 0, 255}, {0, 0, 0, 255});
    const SDL_Rect where{10, 10, 100, 50};
    checkSdl(SDL_RenderCopy(window_->renderer(), coarse->texture.get(), nullptr, &where), "SDL_RenderCopy");
    EXPECT_TRUE(testing::near(pixelAt(60, 35), {255, 0, 0, 255}));
    EXPECT_TRUE(testing::near(pixelAt(200, 200), {0, 0, 0, 255}));
}

TEST_F(TextureCacheTest, AMissingOrSizelessSpriteIsLoggedOnceAndDrawsNothing) {
    writeSprite("nosize", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="1" height="1"/></svg>)");
    TextureCache cache(window_->renderer(), tempDir());
    platform::LogCapture log;
    EXPECT_EQ(cache.get("absent"), nullptr);
    EXPECT_EQ(cache.get("absent"), nullptr);
    EXPECT_EQ(cache.get("nosize"), nullptr);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("sprite \"absent\" not drawn"));
    EXPECT_TRUE(log.contains("no width and height"));
}

TEST_F(TextureCacheTest, DropsTexturesNotUsedForALongWhileAndKeepsThoseInUse) {
    writeSprite("shown", kRedBar);
    writeSprite("left", kRedBar);
    TextureCache cache(window_->renderer(), tempDir());
    ASSERT_NE(cache.get("left"), nullptr);
    // Asked for in frame 0, then not in the kKeepFrames frames after it.
    for (std::uint64_t frame = 0; frame <= TextureCache::kKeepFrames; ++frame) {
        ASSERT_NE(cache.get("shown"), nullptr);
        ASSERT_EQ(cache.size(), 2u) << "still kept in frame " << frame;
        cache.endFrame();
    }
    EXPECT_EQ(cache.size(), 1u);
    cache.endFrame();
    EXPECT_EQ(cache.size(), 1u) << "the one in use stays";
    EXPECT_NE(cache.get("left"), nullptr) << "rasterised again when it is drawn again";
    EXPECT_EQ(cache.size(), 2u);
}

TEST_F(TextureCacheTest, AProvidedSpriteIsRasterisedFromItsTextAndSurvivesADensityChange) {
    constexpr const char* kGreenSquare =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="50"><rect width="50" height="50" fill="#00ff00"/></svg>)";
    TextureCache cache(window_->renderer(), tempDir());
    platform::LogCapture log;
    EXPECT_EQ(cache.get("ad_download:card"), nullptr) << "no file of that name";
    cache.provide("ad_download:card", kRedBar);
    const SpriteTexture* red = cache.get("ad_download:card");
    ASSERT_NE(red, nullptr) << "providing clears the earlier failure";
    EXPECT_EQ(textureSize(*red), std::make_pair(100, 50));

    cache.provide("ad_download:card", kGreenSquare);
    cache.setPixelsPerUnit(200);
    const SpriteTexture* green = cache.get("ad_download:card");
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(textureSize(*green), std::make_pair(100, 100)) << "the latest text, at the new density";

    cache.provide("ad_download:broken", R"(<svg xmlns="http://www.w3.org/2000/svg"/>)");
    EXPECT_EQ(cache.get("ad_download:broken"), nullptr);
    EXPECT_TRUE(log.contains("the downloaded image has no width and height"));
}

}  // namespace
}  // namespace orchard::sdl
