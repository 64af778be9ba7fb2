/*
 * Checks how command line arguments become options, a help or version request, or a usage error,
 * and how the assets folder is picked. parseCommandLine returns a variant, so the tests first look
 * at which alternative it holds and then at its fields or message. Scene names are checked in two
 * steps: the parser judges their form and unknownScene compares them with a list of existing
 * scenes. The last test builds an installation in a temporary folder step by step, and its
 * expectations depend on that order.
 */
#include "app/AppOptions.h"
#include "platform/AssetsFolder.h"

#include "../platform/TempFolder.h"

#include <gtest/gtest.h>

namespace orchard::app {
namespace {

TEST(AppOptions, ReadsEveryOptionAndDefaultsTheFramesOfAScreenshot) {
    // 4294967295 is the largest 32-bit unsigned value, so this also covers the upper end of the
    // seed's range.
    const auto parsed = parseCommandLine({"--scene", "welcome", "--data-dir", "/tmp/o", "--seed", "4294967295",
                                          "--screenshot", "a.png", "--settings", "s.conf"});
    // The pointer reaches into parsed, which therefore has to stay a named variable; it is null
    // when the parser returned another alternative.
    const auto* options = std::get_if<AppOptions>(&parsed);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->scene, "welcome");
    EXPECT_EQ(options->dataDir, "/tmp/o");
    EXPECT_EQ(options->seed, 4294967295u);
    EXPECT_EQ(options->screenshot, "a.png");
    // No --frames was given above: a screenshot alone implies a single frame, while an explicit
    // count is kept, as the 30 further down shows.
    EXPECT_EQ(options->frames, 1);
    EXPECT_EQ(options->settingsFile, "s.conf");

    const auto plain = parseCommandLine({});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(plain));
    EXPECT_FALSE(std::get<AppOptions>(plain).frames.has_value()) << "without options the app runs until closed";
    EXPECT_EQ(std::get<AppOptions>(parseCommandLine({"--frames", "30", "--screenshot", "x.png"})).frames, 30);
    EXPECT_FALSE(std::get<AppOptions>(plain).level.has_value());
    // 84 is the highest level accepted; the list of malformed command lines holds 85.
    EXPECT_EQ(std::get<AppOptions>(parseCommandLine({"--level", "84"})).level, 84);
    // --level goes together with --scene only when the scene is play; with welcome the pair is a
    // usage error.
    EXPECT_EQ(std::get<AppOptions>(parseCommandLine({"--level", "1", "--scene", "play"})).level, 1);
    EXPECT_EQ(std::get<AppOptions>(parseCommandLine({"--level", "9", "--scene", "play"})).level, 9);
    // The play scene without a level gets level 1, whereas the loading scene below leaves the
    // level unset.
    EXPECT_EQ(std::get<AppOptions>(parseCommandLine({"--scene", "play"})).level, 1) << "not an empty board";
    EXPECT_FALSE(std::get<AppOptions>(parseCommandLine({"--scene", "loading"})).level.has_value());

    // --state and --headless come before the --replay they depend on, so that dependency cannot be
    // judged until the whole line has been read.
    const auto replay = parseCommandLine({"--state", "s.json", "--headless", "--replay", "r.txt"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(replay));
    EXPECT_TRUE(std::get<AppOptions>(replay).headless);
    EXPECT_EQ(std::get<AppOptions>(replay).replay, "r.txt");
    EXPECT_EQ(std::get<AppOptions>(replay).state, "s.json");
    const auto record = parseCommandLine({"--level", "5", "--record", "r.txt", "--frames", "9"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(record));
    EXPECT_EQ(std::get<AppOptions>(record).record, "r.txt");
    EXPECT_EQ(std::get<AppOptions>(record).frames, 9) << "each option to its own field, none taken for --frames";
    EXPECT_FALSE(std::get<AppOptions>(record).headless);
    EXPECT_FALSE(std::get<AppOptions>(plain).verbose);
    EXPECT_TRUE(std::get<AppOptions>(parseCommandLine({"--verbose", "--level", "2"})).verbose) << "takes no value";
}

TEST(AppOptions, ASceneNotAmongTheAssetsScenesIsAUsageError) {
    const std::vector<std::string> scenes{"loading", "play", "welcome"};
    // std::get throws when the arguments do not parse, so a bad command line fails the test here
    // rather than passing as a known scene.
    const auto options = [](std::vector<std::string> arguments) {
        return std::get<AppOptions>(parseCommandLine(arguments));
    };
    EXPECT_FALSE(unknownScene(options({}), scenes)) << "no --scene: the first scene";
    EXPECT_FALSE(unknownScene(options({"--scene", "welcome"}), scenes));
    EXPECT_FALSE(unknownScene(options({"--level", "3"}), scenes));
    // The parser accepts nosuch because its form is valid; only the comparison with the scene list
    // turns it into an error.
    const std::optional<UsageError> wrong = unknownScene(options({"--scene", "nosuch"}), scenes);
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->message, "no scene nosuch (scenes: loading, play, welcome)");
    // Looks for the text at position 0, so the message has to begin with it; the capital W alone
    // makes the name unknown.
    EXPECT_EQ(unknownScene(options({"--scene", "Welcome"}), scenes)->message.find("no scene Welcome"), 0u)
        << "names are exact";
    // With an empty scene list the message says none found instead of showing empty brackets.
    EXPECT_EQ(unknownScene(options({"--scene", "x"}), {})->message, "no scene x (scenes: none found)");
}

TEST(AppOptions, HelpAndVersionWinOverEverythingElse) {
    // Help wins although a valid option stands before it.
    EXPECT_TRUE(std::holds_alternative<ShowHelp>(parseCommandLine({"--scene", "welcome", "--help"})));
    EXPECT_TRUE(std::holds_alternative<ShowHelp>(parseCommandLine({"-h"})));
    EXPECT_TRUE(std::holds_alternative<ShowVersion>(parseCommandLine({"--version"})));
    // The scene names are passed in, so the help can list those the assets really have. The loop
    // looks for fragments rather than the full text, which leaves the remaining wording free to
    // change.
    const std::string help = usageText({"loading", "play"});
    for (const char* part : {"--screenshot FILE", "scenes: loading, play\n", "drag", "release", "Escape", "resized",
                             "$ORCHARD_DATA_DIR", "$XDG_DATA_HOME", "saved game      preferences.json",
                             "settings file   --settings, else $XDG_CONFIG_HOME/orchard/settings.conf",
                             "$HOME/.config/orchard/settings.conf", "--verbose", "orchard.log", "DataFile/MapData.dat",
                             "$ORCHARD_ASSETS", "Exit status: 0"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
}

TEST(AppOptions, RejectsMalformedCommandLinesWithAMessageNamingTheOption) {
    // Several cases sit just outside a limit: seed 4294967296 is one past the largest, frames 0
    // one below the smallest, and levels 0 and 85 lie on either side of 1 to 84. Others are valid
    // options in a combination that is refused, such as --replay with --seed. The option expected
    // in the message stands first in each case, which the last loop relies on.
    const std::vector<std::vector<std::string>> cases = {
        {"--colour"},
        {"--scene"},
        {"--scene", "../etc"},
        {"--scene", "a/b"},
        {"--seed", "-1"},
        {"--seed", "12abc"},
        {"--seed", "4294967296"},
        {"--frames", "0"},
        {"--frames", "many"},
        {"--data-dir", ""},
        {"--screenshot", ""},
        {"--settings", ""},
        {"--settings"},
        {"--level", "0"},
        {"--level", "85"},
        {"--level"},
        {"--level", "3", "--scene", "welcome"},
        {"--headless"},
        {"--headless", "--record", "r.txt"},
        {"--replay", "r.txt", "--scene", "play"},
        {"--replay", "r.txt", "--level", "2"},
        {"--replay", "r.txt", "--seed", "2"},
        {"--replay", "r.txt", "--frames", "3"},
        {"--replay", "r.txt", "--screenshot", "a.png"},
        {"--record", "a.txt", "--replay", "b.txt"},
        {"--state", "s.json"},
        {"--replay", ""},
        {"--record", ""},
        {"--state"},
    };
    // Every option once only, also with the same value.
    const std::vector<std::vector<std::string>> once = {
        {"--scene", "welcome"},    {"--data-dir", "/tmp/o"}, {"--settings", "s.conf"}, {"--seed", "3"},
        {"--screenshot", "a.png"}, {"--frames", "2"},        {"--level", "4"},         {"--record", "r.txt"},
        {"--replay", "r.txt"},     {"--state", "s.json"},    {"--headless"},
    };
    for (const auto& option : once) {
        // Doubles the whole option with its value: --seed 3 becomes --seed 3 --seed 3, and the
        // message must be exactly "--seed is given twice".
        std::vector<std::string> twice = option;
        twice.insert(twice.end(), option.begin(), option.end());
        // These two are refused without --replay, so it is added to leave the repetition as the
        // one thing wrong with the line.
        if (option[0] == "--headless" || option[0] == "--state") twice.insert(twice.end(), {"--replay", "r.txt"});
        const auto parsed = parseCommandLine(twice);
        const auto* error = std::get_if<UsageError>(&parsed);
        // ASSERT stops the test before the null pointer is read below, and names the option that
        // was wrongly accepted.
        ASSERT_NE(error, nullptr) << option[0];
        EXPECT_EQ(error->message, option[0] + " is given twice");
    }
    for (const auto& arguments : cases) {
        const auto parsed = parseCommandLine(arguments);
        const auto* error = std::get_if<UsageError>(&parsed);
        ASSERT_NE(error, nullptr) << arguments[0];
        // Checks only that the option is named, and prints the message on failure, so the wording
        // can change without touching this table.
        EXPECT_NE(error->message.find(arguments[0]), std::string::npos) << error->message;
    }
}

TEST(AssetsFolder, TheEnvironmentThenTheInstalledFolderBesideTheProgramThenTheSourceFolder) {
    platform::test::TempFolder prefix;
    // The relative folder ../share/orchard is resolved from the program's folder, bin, which leads
    // to share/orchard under the prefix. The program file itself is never created here.
    const std::filesystem::path program = prefix.path() / "bin" / "orchard";
    const std::filesystem::path installed = prefix.path() / "share" / "orchard";
    const std::filesystem::path source = "/src/orchard/assets";
    EXPECT_EQ(platform::chooseAssetsFolder("", program, "../share/orchard", source), source) << "nothing installed yet";
    std::filesystem::create_directories(installed);
    EXPECT_EQ(platform::chooseAssetsFolder("", program, "../share/orchard", source), source)
        << "a folder without scenes";
    // A scenes folder inside is what makes the installed folder count; it may be empty.
    std::filesystem::create_directories(installed / "scenes");
    // Paths compare by their elements, so the result has to come back without the bin/.. part to
    // equal installed.
    EXPECT_EQ(platform::chooseAssetsFolder("", program, "../share/orchard", source), installed);
    // The environment's folder wins over a usable installed one, and is taken although this test
    // puts no scenes there.
    EXPECT_EQ(platform::chooseAssetsFolder("/elsewhere", program, "../share/orchard", source), "/elsewhere");
    EXPECT_EQ(platform::chooseAssetsFolder("", "", "../share/orchard", source), source) << "the program's path unknown";
}

}  // namespace
}  // namespace orchard::app
