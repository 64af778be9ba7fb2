// The settings file and its environment overrides: values, where the file is
// looked for, and one problem line naming the file (or variable) and the key.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/ads/AdSettings.h"
#include "platform/settings/Settings.h"
#include "TempFolder.h"

namespace orchard::platform {
namespace {

using test::TempFolder;
using test::writeFile;

// Wraps a fixed map as an environment, so these tests do not depend on the variables of the
// process. The lambda owns the map and can outlive the call. A name that is absent gives nullopt,
// while one set to "" gives an empty string; the config folder test relies on that difference.
EnvironmentLookup environmentOf(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

class SettingsTest : public ::testing::Test {
protected:
    // Writes `content` first, because the `true` passed to Settings::load makes a missing file an
    // error.
    Settings load(const std::string& content, std::map<std::string, std::string> environment = {}) {
        writeFile(file(), content);
        return Settings::load(file(), true, keys_, environmentOf(std::move(environment)));
    }
    std::filesystem::path file() const { return folder_.path() / "settings.conf"; }

    TempFolder folder_;
    // The keys a file may use; a name outside this list is reported as unknown.
    std::vector<SettingKey> keys_ = ads::adSettingKeys();
};

TEST_F(SettingsTest, ReadsKeysSkipsCommentsAndBlankLinesAndTrimsValues) {
    // The third line ends in CRLF and the fourth has spaces around it, and neither may show up in
    // a value. Only the first = splits a line, so `interstitialID = a = b` gives `a = b`. A key
    // that is not in the file gives nullopt, not an empty string.
    const Settings settings = load("# ads\n\nremoveAds = 1\r\n  bannerID1=house-banner-1  \ninterstitialID = a = b\n");
    EXPECT_TRUE(settings.problems().empty());
    EXPECT_EQ(settings.value("removeAds"), "1");
    EXPECT_EQ(settings.value("bannerID1"), "house-banner-1");
    EXPECT_EQ(settings.value("interstitialID"), "a = b");
    EXPECT_EQ(settings.value("videoID"), std::nullopt);
}

TEST_F(SettingsTest, TheEnvironmentOverridesTheFile) {
    // A variable's name is ORCHARD_ followed by the key. The three keys cover the three cases:
    // removeAds is in both places and the variable wins, videoID is only in the file, and
    // bannerID2 is only in the environment.
    const Settings settings =
        load("removeAds = 1\nvideoID = from-file\n", {{"ORCHARD_removeAds", "2"}, {"ORCHARD_bannerID2", "env-banner"}});
    EXPECT_EQ(settings.value("removeAds"), "2");
    EXPECT_EQ(settings.value("videoID"), "from-file");
    EXPECT_EQ(settings.value("bannerID2"), "env-banner");
}

// `line` is what follows the file's path in the problem text, starting with the line number,
// because the path differs from run to run.
struct Problem {
    const char* content;
    const char* line;
};

// Names each case by its content (escaped), so test names stay the same from build to build.
void PrintTo(const Problem& value, std::ostream* out) { *out << ::testing::PrintToString(std::string(value.content)); }

class SettingsProblem : public SettingsTest, public ::testing::WithParamInterface<Problem> {};

TEST_P(SettingsProblem, IsOneLineNamingTheFileAndTheKeyAndTheEntryIsSkipped) {
    const Settings settings = load(GetParam().content);
    ASSERT_EQ(settings.problems().size(), 1u);
    EXPECT_EQ(settings.problems()[0], file().string() + GetParam().line);
    // Matters for the cases that mention removeAds: a refused value leaves the key unset instead
    // of giving it a number.
    EXPECT_EQ(settings.value("removeAds"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsProblem,
    ::testing::Values(Problem{"removeAds = yes\n", ":1: removeAds must be a whole number"},
                      Problem{"\nremoveads = 1\n", ":2: unknown key removeads"},
                      Problem{"removeAds\n", ":1: expected \"key = value\""},
                      Problem{"adFill = sometimes\n", ":1: adFill must be always, never, every N or fail MESSAGE"},
                      Problem{"adLoadDelay = -1\n", ":1: adLoadDelay must be seconds from 0 to 3600"},
                      Problem{"adFetchTimeout = 0\n", ":1: adFetchTimeout must be seconds from 1 to 3600"},
                      Problem{"adFetchTimeout = 0.5\n", ":1: adFetchTimeout must be seconds from 1 to 3600"},
                      Problem{"adFetchTimeout = 3601\n", ":1: adFetchTimeout must be seconds from 1 to 3600"},
                      Problem{"adFetchTimeout = nan\n", ":1: adFetchTimeout must be seconds from 1 to 3600"}));

// A variable may hold a secret, so the problem names it without quoting what it held. The refused
// override does not wipe out the file's entry: removeAds stays 1.
TEST_F(SettingsTest, ABadEnvironmentValueNamesTheVariableAndNotTheValue) {
    const Settings settings = load("removeAds = 1\n", {{"ORCHARD_removeAds", "secret-looking"}});
    ASSERT_EQ(settings.problems().size(), 1u);
    EXPECT_EQ(settings.problems()[0], "environment ORCHARD_removeAds: removeAds must be a whole number");
    EXPECT_EQ(settings.value("removeAds"), "1");
}

// The second argument of Settings::load decides between the two: false for a file that may be
// absent, true for one that must exist.
TEST_F(SettingsTest, AMissingDefaultFileIsSilentAndAMissingNamedFileIsAnError) {
    const std::filesystem::path missing = folder_.path() / "none.conf";
    EXPECT_TRUE(Settings::load(missing, false, keys_, environmentOf({})).problems().empty());
    EXPECT_THROW(Settings::load(missing, true, keys_, environmentOf({})), SettingsFileError);
}

TEST(SettingsFile, LivesInTheConfigFolder) {
    EXPECT_EQ(defaultSettingsFile(environmentOf({{"XDG_CONFIG_HOME", "/x/config"}, {"HOME", "/home/p"}})),
              std::filesystem::path("/x/config/orchard/settings.conf"));
    // An empty XDG_CONFIG_HOME counts as unset, so the path falls back to .config under HOME. With
    // neither variable there is no folder to name and the result is an empty path.
    EXPECT_EQ(defaultSettingsFile(environmentOf({{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/p"}})),
              std::filesystem::path("/home/p/.config/orchard/settings.conf"));
    EXPECT_EQ(defaultSettingsFile(environmentOf({})), std::filesystem::path());
}

TEST_F(SettingsTest, AdSettingsComeFromTheKeysOverTheDefaults) {
    // An empty file leaves each setting at its default. The inventory path is the exception: it
    // comes from the second argument.
    const ads::AdSettings defaults = ads::adSettingsFrom(load(""), "/bundled/house.json");
    EXPECT_EQ(defaults.removeAds, 0);
    EXPECT_EQ(defaults.bannerUnit1, "") << "no ad unit is built in";
    EXPECT_EQ(defaults.videoUnit, "");
    EXPECT_EQ(defaults.network.inventory, std::filesystem::path("/bundled/house.json"));
    EXPECT_EQ(defaults.network.loadDelay, std::chrono::milliseconds(1000));
    EXPECT_EQ(defaults.network.fetchTimeout, std::chrono::milliseconds(10000));
    EXPECT_EQ(defaults.network.fill.mode, ads::AdFill::Mode::Always);
    EXPECT_EQ(defaults.network.interstitialSpacing, 120.0f) << "one interstitial every two minutes of play";

    // Seconds in the file become milliseconds here: 0.25 gives 250 and 1 gives 1000. The file's
    // adInventory takes the place of the path passed as second argument.
    const ads::AdSettings set = ads::adSettingsFrom(
        load("removeAds = 2\nbannerID1 = b1\nbannerID2 = b2\ninterstitialID = i\nvideoID = v\n"
             "adInventory = /srv/ads.json\nadLoadDelay = 0.25\nadFill = every 3\nadFetchTimeout = 1\n"
             "adInterstitialSpacing = 0\n"),
        "/bundled/house.json");
    EXPECT_EQ(set.removeAds, 2);
    EXPECT_EQ(set.bannerUnit1, "b1");
    EXPECT_EQ(set.bannerUnit2, "b2");
    EXPECT_EQ(set.interstitialUnit, "i");
    EXPECT_EQ(set.videoUnit, "v");
    EXPECT_EQ(set.network.inventory, std::filesystem::path("/srv/ads.json"));
    EXPECT_EQ(set.network.loadDelay, std::chrono::milliseconds(250));
    EXPECT_EQ(set.network.fill.every, 3u);
    EXPECT_EQ(set.network.interstitialSpacing, 0.0f) << "no cap";
    EXPECT_EQ(set.network.fetchTimeout, std::chrono::milliseconds(1000)) << "the shortest timeout allowed";
}

}  // namespace
}  // namespace orchard::platform
