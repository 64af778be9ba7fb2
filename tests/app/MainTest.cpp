// The `orchard` binary itself: what a user sees on the command line.

#include "../platform/TempFolder.h"
#include "game/levels/DefaultLevels.h"
#include "game/levels/LevelFile.h"
#include "game/levels/LevelFilePath.h"
#include "OrchardProcess.h"
#include "platform/DataFolderLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace orchard {
namespace {

using app::test::kNoDisplay;
using app::test::Outcome;

// Runs the built binary through a shell and judges it by exit status and by stdout and stderr
// merged into one text. Each test prepares files in a temporary folder where it needs any, names
// them by option or environment variable, and compares the text that comes back. The display is
// taken away in most runs, so an expected message has to come from a check made before a window
// opens. Paths are put in single quotes because the shell reads both strings as written.
Outcome runOrchard(const std::string& environment, const std::string& arguments) {
    return app::test::runOrchard(environment, ORCHARD_APP_BINARY, arguments);
}

TEST(Main, WithoutADisplayItSaysSoInOneLineAndFails) {
    // Without XDG_RUNTIME_DIR the display libraries have words of their own to say.
    for (const std::string& environment : {std::string(kNoDisplay), std::string(kNoDisplay) + " -u XDG_RUNTIME_DIR",
                                           std::string(kNoDisplay) + " -u XDG_RUNTIME_DIR WAYLAND_DISPLAY=wayland-0"}) {
        // The third environment names a Wayland display but has no runtime folder to find its
        // socket in, so a set variable alone must not count as a display.
        const Outcome run = runOrchard(environment, "--frames 1");
        EXPECT_EQ(run.status, 1) << environment;
        EXPECT_TRUE(run.output.starts_with("orchard: cannot open a window: no display available")) << run.output;
        // The prefix check above rules out library output ahead of the message; counting newlines
        // rules out more lines after it.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << environment << ":\n" << run.output;
    }
}

TEST(Main, PrintsHelpAndVersionAndRejectsBadOptionsWithStatusTwo) {
    platform::test::TempFolder assets;
    std::filesystem::create_directories(assets.path() / "scenes");
    // Written out of order and with one file that is no scene, so the expected list shows that
    // names are sorted, lose their .json and leave notes.txt out.
    for (const char* file : {"fixture_b.json", "fixture_a.json", "notes.txt"}) {
        platform::test::writeFile(assets.path() / "scenes" / file, "{}");
    }
    const Outcome help = runOrchard("env ORCHARD_ASSETS='" + assets.path().string() + "'", "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--screenshot FILE"), std::string::npos);
    // The scenes are those of the assets folder at run time.
    EXPECT_NE(help.output.find("scenes: fixture_a, fixture_b\n"), std::string::npos) << help.output;
    const Outcome version = runOrchard("", "--version");
    EXPECT_EQ(version.status, 0);
    // The literals are joined at compile time, so ORCHARD_VERSION has to be a string literal
    // itself.
    EXPECT_EQ(version.output, "orchard " ORCHARD_VERSION "\n");
    const Outcome bad = runOrchard("", "--frames zero");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("orchard: --frames takes a number"), std::string::npos) << bad.output;
    // Told before any window would open, with the scenes there are.
    const Outcome noScene =
        runOrchard(std::string(kNoDisplay) + " ORCHARD_ASSETS='" + assets.path().string() + "'", "--scene nosuch");
    // A run that got as far as the missing display would end with status 1, as in the test above;
    // 2 shows the scene name was refused first.
    EXPECT_EQ(noScene.status, 2);
    EXPECT_EQ(noScene.output,
              "orchard: no scene nosuch (scenes: fixture_a, fixture_b)\n(orchard --help lists the options)\n");
}

TEST(Main, ALevelOutsideTheGameOrMissingFromTheLevelListIsAUsageErrorWithStatusTwo) {
    // 0 and 85 lie just outside the range of 1 to 84; the other two are a negative number and a
    // word.
    for (const char* level : {"0", "85", "-3", "seven"}) {
        const Outcome run = runOrchard(kNoDisplay, std::string("--level ") + level);
        EXPECT_EQ(run.status, 2) << level;
        EXPECT_NE(run.output.find("orchard: --level takes a level number from 1 to 84: " + std::string(level)),
                  std::string::npos)
            << run.output;
    }
    // Level 3 is within the range, so its number is not what gets this refused.
    EXPECT_EQ(runOrchard(kNoDisplay, "--level 3 --scene welcome").status, 2);

    platform::test::TempFolder data;
    std::filesystem::create_directories(game::levelFileFolder(data.path()));
    game::LevelFile file;
    file.path = game::levelFilePath(data.path());
    file.records = game::buildDefaultLevels();
    // Only the first two default records stay, so level 3 passes the range check and is then not
    // found in the file.
    file.records.resize(2);
    file.save();
    const Outcome missing = runOrchard(kNoDisplay, "--level 3 --data-dir '" + data.path().string() + "'");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.output, "orchard: level 3 is not in the level list file " + file.path + "\n");
}

TEST(Main, ADamagedLevelFileOrAFolderInItsPlaceIsToldInOneLineWithStatusOneAndLeftAsItWas) {
    platform::test::TempFolder data;
    const std::string path = game::levelFilePath(data.path());
    std::filesystem::create_directories(game::levelFileFolder(data.path()));
    game::LevelFile file;
    file.path = path;
    file.records = game::buildDefaultLevels();
    file.save();
    // The damaged texts are cut from a file the game's own code saved, so the first is a true
    // beginning that breaks off halfway.
    const std::string whole = platform::test::readFile(path);
    for (const std::string& damaged : {whole.substr(0, whole.size() / 2), std::string("not a level list")}) {
        platform::test::writeFile(path, damaged);
        const Outcome run = runOrchard(kNoDisplay, "--level 1 --data-dir '" + data.path().string() + "'");
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.output.starts_with("orchard: the level list file " + path + " is damaged")) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        // Compared byte for byte: a start that replaced the damaged file with the default levels
        // would fail here.
        EXPECT_EQ(platform::test::readFile(path), damaged);
    }
    // The file has to go first, since a folder cannot be created at a path that a file still
    // holds.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    const Outcome folder = runOrchard(kNoDisplay, "--level 1 --data-dir '" + data.path().string() + "'");
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.output, "orchard: the level list file " + path +
                                 " is a folder, not a file; it is left as it is: move it away to start from the "
                                 "default levels\n");
}

}  // namespace

namespace {

TEST(Main, AnUnreadableSettingsFileStopsTheAppAndABadKeyIsToldInOneLine) {
    orchard::platform::test::TempFolder folder;
    const std::string missing = (folder.path() / "none.conf").string();
    const Outcome absent = runOrchard(kNoDisplay, "--settings '" + missing + "'");
    EXPECT_EQ(absent.status, 2);
    EXPECT_EQ(absent.output, "orchard: " + missing + ": cannot open the settings file\n");

    const std::filesystem::path file = folder.path() / "settings.conf";
    orchard::platform::test::writeFile(file, "removeAds = 1\nremoveAdz = 1\n");
    // The variable is the key with ORCHARD_ in front; its value is no number, which gives a second
    // complaint from another source than the file.
    const Outcome run = runOrchard(std::string(kNoDisplay) + " ORCHARD_removeAds=sekrit",
                                   "--frames 1 --settings '" + file.string() + "'");
    // Both messages are searched for within the output and the status is not checked, because the
    // run may print other lines too, such as the one about the display.
    EXPECT_NE(run.output.find("settings: " + file.string() + ":2: unknown key removeAdz\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("settings: environment ORCHARD_removeAds: removeAds must be a whole number\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("sekrit"), std::string::npos) << "values are never written out";
}

TEST(Main, ASecondCopyOnTheSameDataFolderSaysSoInOneLineAndFails) {
    orchard::platform::test::TempFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    const Outcome first = runOrchard(kNoDisplay, "--data-dir '" + data.string() + "'");
    // The run has ended by the time its output is returned, so the folder is free for the lock
    // below. Its status is not checked, as it has no display to open.
    EXPECT_EQ(first.output.find("already running"), std::string::npos) << "the lock goes with the process";
    {
        // The test process holds the lock itself, in place of a running game, until the end of
        // this block. The second run must be inside the block and the third after it.
        const platform::DataFolderLock running(data);
        const Outcome second = runOrchard(kNoDisplay, "--data-dir '" + data.string() + "'");
        EXPECT_EQ(second.status, 1);
        EXPECT_EQ(second.output, "orchard: the game is already running with the data folder " + data.string() + "\n");
    }
    const Outcome third = runOrchard(kNoDisplay, "--data-dir '" + data.string() + "'");
    EXPECT_EQ(third.output.find("already running"), std::string::npos) << third.output;
}

}  // namespace
}  // namespace orchard
