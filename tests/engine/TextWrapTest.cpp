/*
 * Runs wrapText over a table of cases and compares the lines it returns with the lines expected.
 * The measuring function is passed in as an argument, so no font takes part, and at ten pixels a
 * character a limit of 120 holds twelve.
 */
#include "engine/TextWrap.h"

#include <gtest/gtest.h>

namespace orchard::engine {
namespace {

using Lines = std::vector<std::string>;

// Ten pixels a character, so widths are easy to count.
float tenPerCharacter(std::string_view line) { return 10.0f * static_cast<float>(characterCount(line)); }

struct WrapCase {
    const char* name;
    std::string text;
    float maxWidth;
    int maxLines;
    Lines lines;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its name.
void PrintTo(const WrapCase& wrap, std::ostream* out) { *out << wrap.name; }

class TextWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapTest, BreaksAtSpacesWithinTheWidthAndTheLineCount) {
    const WrapCase& wrap = GetParam();
    EXPECT_EQ(wrapText(wrap.text, wrap.maxWidth, wrap.maxLines, tenPerCharacter), wrap.lines);
}

// At width 50 a line holds five characters. The ellipsis is three bytes but one character, so
// "two" plus the ellipsis fits at 40, while "bbbbb" gives up a letter to stay at 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapTest,
    ::testing::Values(
        WrapCase{"Empty", "", 100, 3, {}}, WrapCase{"Fits", "Sent Successfully", 170, 3, {"Sent Successfully"}},
        WrapCase{
            "BreaksAtTheLastSpaceThatFits", "Enter Valid Email Address", 120, 3, {"Enter Valid", "Email", "Address"}},
        WrapCase{"RunsOfSpacesCountOnce", "one   two", 70, 3, {"one two"}},
        WrapCase{"NewLineStartsALine", "first\nsecond", 200, 3, {"first", "second"}},
        WrapCase{"LongWordIsBrokenBetweenCharacters", "abcdefghij", 40, 3, {"abcd", "efgh", "ij"}},
        WrapCase{"MultiByteCharactersStayWhole", "ééééé", 20, 3, {"éé", "éé", "é"}},
        WrapCase{"MoreThanFitsEndsInAnEllipsis", "one two three four", 50, 2, {"one", "two\xE2\x80\xA6"}},
        WrapCase{"EllipsisMakesRoomForItself", "aaaaa bbbbb ccccc", 50, 2, {"aaaaa", "bbbb\xE2\x80\xA6"}},
        WrapCase{"AtLeastOneLine", "one two", 30, 0, {"on\xE2\x80\xA6"}},
        WrapCase{"ACharacterWiderThanTheLineStillShows", "ab", 5, 3, {"a", "b"}}),
    [](const auto& wrapCase) { return std::string(wrapCase.param.name); });

}  // namespace
}  // namespace orchard::engine
