// Which downloaded images may be drawn: the check reads the tags, numbers and
// transforms as the rasteriser does, so a crafted text cannot show it one size
// or scale and the rasteriser another; scales that would overflow the
// rasteriser's conversions to integers are refused, and every image of ours
// passes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ads/AdImage.h"
#include "platform/SvgNumbers.h"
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

const std::string kCardOpen = kOpen + R"(width="300" height="450">)";
const std::string kScaleFault = "image scales a shape to more than 10000 px a unit";
const std::string kStrokeFault = "image has a stroke wider than 2 times its size";
const std::string kViewBoxFault = "image has a viewBox that scales or moves it beyond its bounds";

/// `body` inside a 300 x 450 card.
std::string card(const std::string& body) { return kCardOpen + body + "</svg>"; }

/// Three paths of 3,000 curves each: the worker's tests draw it.
std::string nineThousandCurves() {
    std::string curves;
    for (int i = 0; i < 3000; ++i) curves += "C300 450 0 450 300 " + std::to_string(i % 450);
    std::string body;
    for (int i = 0; i < 3; ++i)
        body += R"(<path d="M0 0)" + curves + R"(" fill="#8c6" stroke="#000" stroke-width="3"/>)";
    return card(body);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ImageCheck,
    ::testing::Values(
        // The three that overflow the rasteriser's float-to-int conversions.
        Image{"a stroke 1e7 wide", card(R"svg(<path d="M0 0L300 450" stroke="#000" stroke-width="1e7"/>)svg"),
              kStrokeFault},
        Image{"a viewBox of 1e-30", kOpen + R"svg(width="300" height="450" viewBox="0 0 1e-30 1e-30"><rect/></svg>)svg",
              kViewBoxFault},
        Image{"skewX(89.9999)", card(R"svg(<rect width="300" height="450" transform="skewX(89.9999)"/>)svg"),
              kScaleFault},
        // The same reached by other ways the rasteriser reads.
        Image{"a stroke width in style", card(R"svg(<path d="M0 0H9" style="fill:none; stroke-width : 1e7"/>)svg"),
              kStrokeFault},
        Image{"a stroke width in inches", card(R"svg(<path d="M0 0H9" stroke-width="1000in"/>)svg"), kStrokeFault},
        Image{"a stroke width a group passes on",
              card(R"svg(<g stroke-width="50"><g transform="scale(20)"><path d="M0 0H9"/></g></g>)svg"), kStrokeFault},
        Image{"a stroke width in em", card(R"svg(<path d="M0 0H9" stroke-width="2em"/>)svg"),
              "image has a stroke width in em or ex"},
        Image{"scales multiplied through groups",
              card(R"svg(<g transform="scale(40)"><g transform="scale(40)"><rect/></g></g>)svg"), kScaleFault},
        Image{"a transform given twice", card(R"svg(<rect transform="scale(40)" transform="scale(40)"/>)svg"),
              kScaleFault},
        Image{"a transform in style", card(R"svg(<rect style="transform:scale(2000)"/>)svg"), kScaleFault},
        // Drawn as small as its card: its viewBox's scale of 1365 is one pixel a unit in the end.
        Image{
            "a vast declared size over a viewBox",
            kOpen + R"svg(width="409600" height="614400" viewBox="0 0 300 450"><rect transform="scale(2)"/></svg>)svg",
            ""},
        Image{"a tiny viewBox beside a scale",
              kOpen + R"svg(width="300" height="450" viewBox="0 0 3 4.5"><rect transform="scale(20)"/></svg>)svg",
              kScaleFault},
        Image{"a shift far off the card", card(R"svg(<rect transform="translate(1e30)"/>)svg"),
              "image moves a shape more than 100 times its size"},
        Image{"a viewBox far off the card", kOpen + R"svg(width="300" height="450" viewBox="1e30 0 300 450"/>)svg",
              kViewBoxFault},
        Image{"the last of two viewBoxes",
              kOpen + R"svg(width="3" height="4" viewBox="0 0 3 4" viewBox="0 0 0 0"/>)svg",
              "image needs a viewBox of positive width and height"},
        // Digits past the 19th stop counting for the rasteriser: its viewBox is 1e-19 wide, not 100.
        Image{"a viewBox width the rasteriser reads as tiny",
              kOpen + R"svg(width="3" height="4" viewBox="0 0 1)svg" + std::string(40, '0') + R"svg(e-38 4"/>)svg",
              kViewBoxFault},
        Image{"a declared size under a pixel", kOpen + R"svg(width="1e-30" height="450"/>)svg",
              "image must be at least 1 px wide and high"},
        Image{"a matrix with numbers missing", card(R"svg(<rect transform="matrix(1 0 0 1)"/>)svg"),
              "image has a transform with numbers missing"},
        Image{"a style sheet", card(R"svg(<style>.a{stroke-width:1e7}</style><rect class="a"/>)svg"),
              "image has a style sheet"},
        Image{"a gradient transform", card(R"svg(<linearGradient gradientTransform="scale(1e9)"/>)svg"),
              "image has a gradient transform beyond its bounds"},
        // What an image costs to draw is no part of the check: the drawing is stopped at its budget.
        Image{
            "a dashed line whose dashes run to millions once scaled",
            card(
                R"svg(<path d="M0 0H300" stroke="#000" stroke-width="0.001" stroke-dasharray="0.00001" transform="scale(1000)"/>)svg"),
            ""},
        Image{"9,000 curves", nineThousandCurves(), ""},
        // What stays: a group closed by its end tag, or by ending itself, passes on nothing after it.
        Image{
            "scales inside closed groups",
            card(
                R"svg(<g transform="scale(40)"><rect/></g><g transform="scale(20)"/><rect transform="scale(40)"/>)svg"),
            ""},
        Image{"a skew of 89 degrees and a wide stroke within bounds",
              card(R"svg(<rect transform="skewX(89)"/><path d="M0 0H9" stroke-width="600"/>)svg"), ""},
        // In <defs> the rasteriser reads only gradients: a group there passes nothing on.
        Image{"a group in defs",
              card(R"svg(<defs><g transform="scale(0.001)"></defs><rect transform="scale(2000)"/>)svg"), kScaleFault}));

TEST(ImageCheck, PassesEveryImageOfOurs) {
    std::size_t read = 0;
    for (const auto& entry : std::filesystem::directory_iterator("assets/sprites")) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_EQ(imageFault(text.str()), "") << entry.path();
        ++read;
    }
    EXPECT_GT(read, 0u) << "no sprite found: run from the source folder";
}

TEST(SvgNumbers, ReadAsTheRasteriserReadsThem) {
    struct Case {
        std::string text;
        double value;
    };
    const std::vector<Case> cases{{"12.5px", 12.5},
                                  {"-3e2", -300},
                                  {"2em", 2},
                                  {".5", 0.5},
                                  {"nan", 0},
                                  {"1e39", std::numeric_limits<double>::infinity()},
                                  {"1" + std::string(30, '0'), 9223372036854775807.0},
                                  // Only 63 characters are kept: the exponent is lost.
                                  {"1" + std::string(62, '0') + "e-60", 9223372036854775807.0}};
    for (const Case& c : cases) {
        std::size_t at = 0;
        EXPECT_FLOAT_EQ(static_cast<float>(svgNumber(c.text, at)), static_cast<float>(c.value)) << c.text;
    }
    EXPECT_EQ(svgLength("3pt").unit, SvgLength::Unit::pt);
    EXPECT_EQ(svgLength("3%").unit, SvgLength::Unit::percent);
    const std::optional<SvgMatrix> turned = svgTransform("translate(10 20) rotate(90) scale(2, 3)");
    ASSERT_TRUE(turned.has_value());
    // (1, 1) scaled to (2, 3), turned to (-3, 2), moved to (7, 22).
    EXPECT_NEAR(turned->a + turned->c + turned->e, 7, 1e-5);
    EXPECT_NEAR(turned->b + turned->d + turned->f, 22, 1e-5);
}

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
