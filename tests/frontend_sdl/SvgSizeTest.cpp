/*
 * Checks that readSvgSize() takes a size from the width and height attributes, or from the viewBox
 * when they are absent, and gives an empty result for a text without a usable pixel size.
 */
#include "frontend_sdl/SvgSize.h"

#include <gtest/gtest.h>

namespace orchard::sdl {
namespace {

TEST(SvgSize, ReadsWidthAndHeightOfTheSvgElement) {
    struct Case {
        const char* svg;
        float width;
        float height;
    };
    // The second case has both sources: width and height win, giving 64 × 32 and not 8 × 4. In the
    // last, stroke-width comes first, so matching the bare word "width" would give 3 instead of
    // 12.5.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">)", 100, 50},
        {R"(<?xml version="1.0"?><svg width='64px' height='32px' viewBox="0 0 8 4">)", 64, 32},
        {R"(<svg viewBox="0 0 120 80" xmlns="http://www.w3.org/2000/svg">)", 120, 80},
        {"<svg\n  stroke-width=\"3\"\n  width = \"12.5\"\n  height=\"7\">", 12.5f, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.svg);
        const auto size = readSvgSize(c.svg);
        ASSERT_TRUE(size.has_value());
        EXPECT_FLOAT_EQ(size->width, c.width);
        EXPECT_FLOAT_EQ(size->height, c.height);
    }
}

TEST(SvgSize, RefusesFilesWithoutAUsablePixelSize) {
    // Percentages and centimetres are not pixels, while 0, nan and inf read as numbers but make no
    // size.
    const char* cases[] = {
        "<html></html>",
        R"(<svg width="100%" height="100%">)",
        R"(<svg width="2cm" height="1cm">)",
        R"(<svg width="0" height="10">)",
        R"(<svg xmlns="http://www.w3.org/2000/svg">)",
        R"(<svg viewBox="0 0 ten 10">)",
        R"(<svg width="nan" height="nan">)",
        R"(<svg width="inf" height="10">)",
        R"(<svg viewBox="0 0 nan 10">)",
    };
    for (const char* svg : cases) {
        SCOPED_TRACE(svg);
        EXPECT_FALSE(readSvgSize(svg).has_value());
    }
}

}  // namespace
}  // namespace orchard::sdl
