// Every shipped sprite comes out of SDL_image's SVG reader the same each time
// it is rasterised. Some shapes (a dashed curve) made it read memory it had
// not written: the house card then showed pale bands or lines that changed
// from one run to the next.

#include <gtest/gtest.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend_sdl/SvgRaster.h"
#include "frontend_sdl/SvgSize.h"

namespace orchard::sdl {
namespace {

std::vector<unsigned char> rasterise(const std::string& svg, int width, int height) {
    const SurfaceHandle surface = rasteriseSvg(svg, {width, height});
    std::vector<unsigned char> pixels;
    const auto* bytes = static_cast<const unsigned char*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y)
        pixels.insert(pixels.end(), bytes + y * surface->pitch, bytes + y * surface->pitch + surface->w * 4);
    return pixels;
}

TEST(SpriteRaster, EveryShippedSpriteRasterisesAlikeEachTime) {
    const char* root = std::getenv("ORCHARD_SOURCE_DIR");
    const std::filesystem::path sprites = std::filesystem::path(root != nullptr ? root : ".") / "assets" / "sprites";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(sprites)) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string svg = text.str();
        const auto size = readSvgSize(svg);
        ASSERT_TRUE(size) << entry.path();
        // At the default window's 96 px per unit, where the card's bands were seen.
        const int width = static_cast<int>(std::ceil(size->width * 0.96f));
        const int height = static_cast<int>(std::ceil(size->height * 0.96f));
        const std::vector<unsigned char> first = rasterise(svg, width, height);
        ASSERT_FALSE(first.empty()) << entry.path();
        for (int again = 0; again < 3; ++again)
            EXPECT_EQ(rasterise(svg, width, height), first) << entry.path().filename() << ", time " << again + 2;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace orchard::sdl
