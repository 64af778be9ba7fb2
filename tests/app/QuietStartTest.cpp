// A start on a machine without a sound card says so in one line of ours and
// lets no library print its own complaints.

#include "../platform/TempFolder.h"
#include "OrchardProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace orchard::app {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(QuietStart, WithoutASoundCardOnlyTheGamesOwnLinesArePrinted) {
    platform::test::TempFolder folder;
    // A sound library configuration with no device at all, which it complains
    // about at length when asked for the default one.
    const std::filesystem::path noDevices = folder.path() / "no-devices.conf";
    platform::test::writeFile(noDevices, "# no sound devices\n");
    // Two frames: the sound device opens once the first one is on screen.
    const std::filesystem::path shot = folder.path() / "second.png";
    for (const char* scene : {"", "--level 1"}) {
        SCOPED_TRACE(scene);
        // What the system libraries never free is no part of this test (the
        // in-process tests check our leaks with those libraries named).
        const test::Outcome run = test::runOrchard(
            "env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH='" + noDevices.string() + "'",
            ORCHARD_APP_BINARY,
            std::string(scene) + " --frames 2 --screenshot '" + shot.string() + "' --data-dir '" +
                (folder.path() / "data").string() + "'");
        EXPECT_EQ(run.status, 0);
        const std::vector<std::string> lines = linesOf(run.output);
        ASSERT_EQ(lines.size(), 2u) << run.output;
        EXPECT_TRUE(lines[0].starts_with("audio: no device (")) << lines[0];
        EXPECT_TRUE(lines[0].ends_with("); sounds are silent")) << lines[0];
        EXPECT_EQ(lines[1], "screenshot saved to " + shot.string());
    }
}

TEST(QuietStart, TheLogFileKeepsTheGamesLinesWhichTheTerminalShowsOnlyWithVerbose) {
    platform::test::TempFolder folder;
    const std::filesystem::path shot = folder.path() / "map.png";
    const std::filesystem::path log = folder.path() / "state" / "orchard" / "orchard.log";
    const std::string environment = "env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy XDG_STATE_HOME='" +
                                    (folder.path() / "state").string() + "'";
    // The level map logs the data folder when it starts.
    const std::string data = (folder.path() / "data").string();
    const std::string arguments =
        "--scene select_map --frames 2 --screenshot '" + shot.string() + "' --data-dir '" + data + "'";
    const test::Outcome quiet = test::runOrchard(environment, ORCHARD_APP_BINARY, arguments);
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.output, "screenshot saved to " + shot.string() + "\n");
    const std::string logged = platform::test::readFile(log);
    EXPECT_NE(logged.find(" orchard started (process "), std::string::npos) << logged;
    EXPECT_NE(logged.find(" " + data + "\n"), std::string::npos) << logged;

    const test::Outcome verbose = test::runOrchard(environment, ORCHARD_APP_BINARY, arguments + " --verbose");
    EXPECT_EQ(verbose.status, 0);
    const std::vector<std::string> lines = linesOf(verbose.output);
    EXPECT_NE(std::find(lines.begin(), lines.end(), data), lines.end()) << verbose.output;
    EXPECT_GT(platform::test::readFile(log).size(), logged.size()) << "the second run appends";
}

}  // namespace
}  // namespace orchard::app
