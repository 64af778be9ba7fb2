/*
 * Checks text drawing from font lookup to screen: the renderer makes a texture for a string and a
 * pixel size, the test compares its dimensions, then tints it, copies it to the window and counts
 * coloured pixels along one row.
 */
#include "frontend_sdl/TextRenderer.h"

#include "frontend_sdl/FontFile.h"
#include "frontend_sdl/SdlError.h"
#include "SdlTestWindow.h"

namespace orchard::sdl {
namespace {

using TextRendererTest = testing::SdlTestWindow;

TEST_F(TextRendererTest, DrawsTextInTheDejaVuFontAtTheAskedSize) {
    const auto fontFile = findDejaVuSans();
    EXPECT_EQ(fontFile.filename(), "DejaVuSans.ttf");
    TextRenderer text(window_->renderer(), fontFile);

    EXPECT_EQ(text.textTexture("", 32), nullptr);
    const TextTexture* line = text.textTexture("Orchard", 40);
    ASSERT_NE(line, nullptr);
    EXPECT_GT(line->width, line->height);
    EXPECT_NEAR(line->height, 47, 4);  // DejaVu's line height is about 1.16 em
    // Kept as a number, so the comparison does not need the old texture after the next call. A
    // width of 150 at size 40 must exceed 225 at size 80.
    const int width = line->width;
    EXPECT_GT(text.textTexture("Orchard", 80)->width, width * 3 / 2);
    line = text.textTexture("Orchard", 40);

    window_->beginFrame({0, 0, 0, 255}, {0, 0, 0, 255});
    checkSdl(SDL_SetTextureColorMod(line->texture.get(), 0, 255, 0), "SDL_SetTextureColorMod");
    const SDL_Rect where{0, 0, line->width, line->height};
    checkSdl(SDL_RenderCopy(window_->renderer(), line->texture.get(), nullptr, &where), "SDL_RenderCopy");
    int inked = 0;
    for (int x = 0; x < line->width; ++x) {
        // Pixels on a stroke's soft edge blend with black and may fall outside the tolerance, so
        // solid ones are counted.
        if (testing::near(pixelAt(x, line->height / 2), {0, 255, 0, 255}, 40)) ++inked;
    }
    EXPECT_GT(inked, 5) << "tinted glyph strokes cross the middle of the line";
}

}  // namespace
}  // namespace orchard::sdl
