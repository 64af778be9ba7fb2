// The decimal readers and writers that the browser build's standard library
// lacks (platform/CharConv.h): their fallbacks read and write as
// std::from_chars and std::to_chars do, on the texts the game meets.

#include "platform/CharConv.h"

#include <gtest/gtest.h>

#include <string>

namespace orchard::platform {
namespace {

// One text to read; the whole of it is handed over, so the reader has to find where the number
// ends.
struct DecimalCase {
    std::string text;
};

// The quotes make the empty text and the leading space of " 1" visible in test listings.
void PrintTo(const DecimalCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class StrtodFromChars : public testing::TestWithParam<DecimalCase> {};

TEST_P(StrtodFromChars, ReadsAsFromCharsDoes) {
    const std::string& text = GetParam().text;
    // std::from_chars leaves its target alone on failure. Starting both at -7, which no text here
    // spells, shows whether the fallback does too, as with "1e999", where strtod itself would give
    // infinity.
    double expected = -7.0;
    double got = -7.0;
    const auto want = std::from_chars(text.data(), text.data() + text.size(), expected);
    const auto have = strtodFromChars(text.data(), text.data() + text.size(), got);
    EXPECT_EQ(have.ec, want.ec);
    // The end position matters as much as the value: "12px" stops after 2 characters, and "0x10"
    // after 1, where strtod would read on and give 16.
    EXPECT_EQ(have.ptr - text.data(), want.ptr - text.data());
    EXPECT_EQ(got, expected);
    float expectedFloat = -7.0f;
    float gotFloat = -7.0f;
    const auto wantFloat = std::from_chars(text.data(), text.data() + text.size(), expectedFloat);
    const auto haveFloat = strtodFromChars(text.data(), text.data() + text.size(), gotFloat);
    EXPECT_EQ(haveFloat.ec, wantFloat.ec);
    EXPECT_EQ(haveFloat.ptr - text.data(), wantFloat.ptr - text.data());
    EXPECT_EQ(gotFloat, expectedFloat);
}

// " 1" and "+1" are here because strtod takes leading space and a plus sign while std::from_chars
// refuses both.
INSTANTIATE_TEST_SUITE_P(Texts, StrtodFromChars,
                         testing::Values(DecimalCase{"0"}, DecimalCase{"2.5"}, DecimalCase{"-0.125"},
                                         DecimalCase{"3600"}, DecimalCase{"1e-7"}, DecimalCase{"12px"},
                                         DecimalCase{"0 0 100 200"}, DecimalCase{"0x10"}, DecimalCase{""},
                                         DecimalCase{" 1"}, DecimalCase{"+1"}, DecimalCase{"abc"}, DecimalCase{".5"},
                                         DecimalCase{"1e999"}));

class SnprintfShortestToChars : public testing::TestWithParam<double> {};

TEST_P(SnprintfShortestToChars, WritesTheShortestTextThatReadsBack) {
    char text[40];
    const auto written = snprintfShortestToChars(text, text + sizeof text, GetParam());
    ASSERT_EQ(written.ec, std::errc());
    char expected[40];
    const auto want = std::to_chars(expected, expected + sizeof expected, GetParam());
    // Neither text ends in a nul, so each string is built from the returned end pointer.
    EXPECT_EQ(std::string(text, written.ptr), std::string(expected, want.ptr));
}

// The values lie on both sides of the choice of notation: 100 is shorter than 1e+02, 1e+20 is
// shorter than its 21 digits, and 0.001 ties with 1e-03, where std::to_chars takes the plain form.
INSTANTIATE_TEST_SUITE_P(Numbers, SnprintfShortestToChars,
                         testing::Values(0.0, 5.0, 2.5, 0.1, 100.0, 1e-07, 1.5e-06, 123456.789, -3.25, 1e20, 0.001,
                                         1.0 / 3.0, 5e-324));

TEST(SnprintfShortestToChars, RefusesATooSmallBuffer) {
    char text[2];
    // "123.5" needs five characters and the buffer has two.
    EXPECT_EQ(snprintfShortestToChars(text, text + sizeof text, 123.5).ec, std::errc::value_too_large);
}

}  // namespace
}  // namespace orchard::platform
