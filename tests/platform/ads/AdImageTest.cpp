// Which downloaded images may be drawn: the check reads the tags as the
// rasteriser does, so a crafted text cannot show it one size and the
// rasteriser another.

#include <gtest/gtest.h>

#include <string>

#include "platform/ads/AdImage.h"
#include "platform/SvgTags.h"

namespace orchard::platform::ads {
namespace {

struct Image {
    const char* what;
    std::string svg;
    /// Empty when the image may be drawn.
    std::string fault;
};

// Names each case by what it shows, so test names stay the same from build to build.
void PrintTo(const Image& image, std::ostream* out) { *out << image.what; }

class ImageCheck : public ::testing::TestWithParam<Image> {};

TEST_P(ImageCheck, ReadsTheTagsAsTheRasteriserDoes) { EXPECT_EQ(imageFault(GetParam().svg), GetParam().fault); }

const std::string kOpen = R"(<svg xmlns="http://www.w3.org/2000/svg" )";
const std::string kSizeFault =
    "image needs a width and a height in px, each a finite number above 0, and a finite viewBox";

std::string shapes(int count) {
    std::string svg = kOpen + R"(width="300" height="450">)";
    for (int i = 0; i < count; ++i) svg += R"(<rect width="3" height="4"/>)";
    return svg + "</svg>";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ImageCheck,
    ::testing::Values(Image{"a card", kOpen + R"(width="300px" height='450' viewBox="0,0 300 450"><rect/></svg>)", ""},
                      Image{"a vast declared size", kOpen + R"(width="409600" height="614400"/>)", ""},
                      Image{"the most elements", shapes(999), ""},
                      Image{"one element too many", shapes(1000), "image has more than 1000 elements"},
                      Image{"NaN", kOpen + R"(width="nan" height="nan"/>)", kSizeFault},
                      Image{"infinite", kOpen + R"(width="1e39" height="450"/>)", kSizeFault},
                      Image{"zero", kOpen + R"(width="0" height="450"/>)", kSizeFault},
                      Image{"in other units", kOpen + R"(width="3in" height="4in"/>)", kSizeFault},
                      Image{"no size", kOpen + R"(viewBox="0 0 3 4"/>)", kSizeFault},
                      Image{"a NaN viewBox", kOpen + R"(width="3" height="4" viewBox="nan 0 3 4"/>)", kSizeFault},
                      // The rasteriser takes the last width; a reader that takes the first would see 300.
                      Image{"a width given twice", kOpen + R"(width="300" height="450" width="1e39"/>)", kSizeFault},
                      // To the rasteriser the quoted text is the value of data-x, and the width is the second.
                      Image{"a width hidden in another value",
                            kOpen + R"(data-x=" width='300' height='450'" width="1e39"/>)", kSizeFault},
                      Image{"a nested <svg>", kOpen + R"(width="3" height="4"><svg width="1e39" height="1"/></svg>)",
                            "image must have exactly one <svg> element"},
                      // A '>' inside a comment ends the tag for the rasteriser, which then reads the <svg> after it.
                      Image{"an <svg> after a '>' in a comment",
                            kOpen + R"(width="3" height="4"><!-- > <svg width="1e39" height="1"> --></svg>)",
                            "image must have exactly one <svg> element"},
                      Image{"not SVG", "<html><svg/></html>", "image is not SVG"}));

TEST(SvgTags, StopAtTheFirstNulAsTheRasteriserDoes) {
    const std::string svg = std::string(R"(<svg width="3" height="4">)") + '\0' + R"(<svg width="1e39">)";
    EXPECT_EQ(imageFault(svg), "");
    const auto root = firstSvgTag(svg);
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(root->value("width"), "3");
}

TEST(SvgTags, ReadPixelsOnlyAsFiniteNumbersAboveZero) {
    EXPECT_EQ(svgPixels("12.5"), 12.5f);
    EXPECT_EQ(svgPixels("64px"), 64.0f);
    for (const char* refused : {"nan", "inf", "-3", "0", "1e39", "3 px", " 3", "3em", ""})
        EXPECT_FALSE(svgPixels(refused).has_value()) << refused;
}

}  // namespace
}  // namespace orchard::platform::ads
