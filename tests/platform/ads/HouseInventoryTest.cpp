// The inventory manifest: what it accepts, and one clear line for each way it
// can be wrong.

#include <gtest/gtest.h>

#include <string>

#include "platform/ads/AdFill.h"
#include "platform/ads/HouseInventory.h"

namespace orchard::platform::ads {
namespace {

// Feeds text written in the tests to parseInventory and parseAdFill and compares what comes back.
// The second argument of parseInventory is a label that returns as the prefix of each error line,
// so the rows given "m.json" expect lines that begin with it. A good read leaves the error empty
// and fills the creatives, while a bad one sets the error and leaves the creatives empty. Faulty
// manifests and fill settings are rows of tables, and each row runs as a test of its own through
// the TEST_P body of its suite.
TEST(HouseInventory, ReadsCreativesAndTheirFormats) {
    const InventoryRead read = parseInventory(
        R"({"creatives": [{"id": "a", "formats": ["banner"], "image": "ad_a"},
                          {"id": "b", "formats": ["interstitial", "video"], "image": "ad_b"}]})",
        "test.json");
    ASSERT_EQ(read.error, "");
    // ASSERT ends the test on a mismatch, because the indexing below would otherwise reach past
    // the end of the vector.
    ASSERT_EQ(read.creatives.size(), 2u);
    EXPECT_TRUE(read.creatives[0].fits(AdFormat::Banner));
    EXPECT_FALSE(read.creatives[0].fits(AdFormat::Interstitial));
    // The manifest's word "video" stands for AdFormat::RewardedVideo.
    EXPECT_TRUE(read.creatives[1].fits(AdFormat::RewardedVideo));
    EXPECT_EQ(read.creatives[1].image, "ad_b");
}

TEST(HouseInventory, ACreativeMayNameItsImageByUrl) {
    const InventoryRead read =
        parseInventory(R"({"creatives": [{"id": "a", "formats": ["banner"], "imageUrl": "cards/a.svg"}]})", "m.json");
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.creatives.size(), 1u);
    // Parsing keeps the URL as written, still relative. Nothing resolves it against the manifest's
    // own location at this stage.
    EXPECT_EQ(read.creatives[0].imageUrl, "cards/a.svg");
    EXPECT_EQ(read.creatives[0].image, "");
}

struct BadManifest {
    const char* text;
    const char* error;
};

// Names each case by its text (escaped), so test names stay the same from build to build.
void PrintTo(const BadManifest& value, std::ostream* out) { *out << ::testing::PrintToString(std::string(value.text)); }

class HouseInventoryRejects : public ::testing::TestWithParam<BadManifest> {};

TEST_P(HouseInventoryRejects, AManifestWithAFault) {
    const InventoryRead read = parseInventory(GetParam().text, "m.json");
    // The whole line is compared, so a change of wording in the parser needs the same change in
    // the table.
    EXPECT_EQ(read.error, GetParam().error);
    EXPECT_TRUE(read.creatives.empty());
}

// The rows go from the outside in: text that is not JSON, a wrong top level, a creative of the
// wrong type, then one bad field at a time. In the field rows the rest of the creative is valid,
// so the expected line does not depend on which check runs first. The number in a line is the
// creative's index, counted from 0.
INSTANTIATE_TEST_SUITE_P(
    Faults, HouseInventoryRejects,
    ::testing::Values(
        BadManifest{"{\"creatives\": [", "m.json: manifest is not JSON"},
        BadManifest{"[]", "m.json: manifest needs an array \"creatives\""},
        BadManifest{R"({"creatives": [7]})", "m.json: creative 0 is not an object"},
        BadManifest{R"({"creatives": [{"id": "a b", "formats": ["banner"], "image": "x"}]})",
                    "m.json: creative 0: \"id\" must be a plain name"},
        BadManifest{R"({"creatives": [{"id": "a", "formats": ["banner"], "image": "../sprites/x"}]})",
                    "m.json: creative 0: \"image\" must be a plain sprite name"},
        BadManifest{R"({"creatives": [{"id": "a", "formats": ["banner"]}]})",
                    "m.json: creative 0: needs exactly one of \"image\" and \"imageUrl\""},
        BadManifest{R"({"creatives": [{"id": "a", "formats": ["banner"], "image": "x", "imageUrl": "x.svg"}]})",
                    "m.json: creative 0: needs exactly one of \"image\" and \"imageUrl\""},
        BadManifest{R"({"creatives": [{"id": "a", "formats": ["banner"], "imageUrl": "a b.svg"}]})",
                    "m.json: creative 0: \"imageUrl\" must be a URL of at most 2048 characters without spaces"},
        BadManifest{R"({"creatives": [{"id": "a", "formats": [], "image": "x"}]})",
                    "m.json: creative 0: \"formats\" must be a non-empty array"},
        BadManifest{R"({"creatives": [{"id": "a", "formats": ["popup"], "image": "x"}]})",
                    "m.json: creative 0: unknown format \"popup\""}));

TEST(HouseInventory, RefusesAManifestPastItsSizeBound) {
    // The 17 bytes of JSON are valid and JSON allows trailing spaces, so only the length can be
    // the reason for the refusal. The text is 17 bytes past kMaxManifestBytes.
    const std::string huge = "{\"creatives\": []}" + std::string(kMaxManifestBytes, ' ');
    EXPECT_EQ(parseInventory(huge, "m.json").error, "m.json: manifest larger than 65536 bytes");
}

struct FillText {
    const char* text;
    bool valid;
    // Compared only for rows marked valid, so the others leave it as {}.
    AdFill::Mode mode;
};

// Names each case by its text (escaped), so test names stay the same from build to build.
void PrintTo(const FillText& value, std::ostream* out) { *out << ::testing::PrintToString(std::string(value.text)); }

class AdFillParse : public ::testing::TestWithParam<FillText> {};

TEST_P(AdFillParse, ReadsTheFillSetting) {
    const auto fill = parseAdFill(GetParam().text);
    // Checked before the mode, so that a wrongly refused text ends the test here with the text in
    // the message.
    ASSERT_EQ(fill.has_value(), GetParam().valid) << GetParam().text;
    if (fill) {
        EXPECT_EQ(fill->mode, GetParam().mode);
    }
}

// The refused rows pin the grammar: a count of zero, a count that is no number, words after the
// count, "fail" with no reason after its blank, and a capital letter, since the words are
// case-sensitive.
INSTANTIATE_TEST_SUITE_P(Texts, AdFillParse,
                         ::testing::Values(FillText{"always", true, AdFill::Mode::Always},
                                           FillText{"never", true, AdFill::Mode::Never},
                                           FillText{"every 4", true, AdFill::Mode::EveryNth},
                                           FillText{"fail no budget", true, AdFill::Mode::Fail},
                                           FillText{"every 0", false, {}}, FillText{"every x", false, {}},
                                           FillText{"every 2 days", false, {}}, FillText{"fail ", false, {}},
                                           FillText{"Always", false, {}}, FillText{"", false, {}}));

}  // namespace
}  // namespace orchard::platform::ads
