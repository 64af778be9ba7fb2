/*
 * Checks where log lines go: to the captures alive at that moment, to the log file when one is
 * open, and, for that file, to the path that the environment gives. The sinks belong to the whole
 * process, so the tests undo what they switch on: captures end with their scope, stopLogFile
 * closes the file, and the terminal setting is put back.
 */
#include "platform/Log.h"

#include "platform/LogFile.h"
#include "ScopedVariable.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace orchard::platform {
namespace {

using Lines = std::vector<std::string>;

TEST(LogCapture, ReceivesOnlyLinesWrittenWhileItLives) {
    logLine("before");
    {
        LogCapture capture;
        logLine("saved!");
        logLine("Ads");
        EXPECT_EQ(capture.lines(), (Lines{"saved!", "Ads"}));
        // contains() looks for a part of a line: "save" is found in "saved!".
        EXPECT_TRUE(capture.contains("save"));
        EXPECT_FALSE(capture.contains("before"));
    }
    LogCapture later;
    logLine("after");
    EXPECT_EQ(later.lines(), Lines{"after"});
}

TEST(LogCapture, NestedCapturesEachReceiveEveryLine) {
    LogCapture outer;
    logLine("one");
    {
        LogCapture inner;
        logLine("two");
        EXPECT_EQ(inner.lines(), Lines{"two"});
    }
    logLine("three");
    // The end of the inner capture must not cut off the outer one, which still gets "three".
    EXPECT_EQ(outer.lines(), (Lines{"one", "two", "three"}));
}

TEST(LogFile, TakesEveryLineWithItsTimeAndTurnsOverAtTheLimit) {
    test::TempFolder folder;
    const std::filesystem::path file = folder.path() / "state" / "orchard.log";
    // The "state" folder does not exist yet, so opening the log has to create it. The limit of 400
    // bytes leaves room for the two lines read back next.
    logToFile(file, 400);
    logLine("the data folder");
    logWarning("a damaged file");
    const std::string first = test::readFile(file);
    EXPECT_NE(first.find("Z the data folder\n"), std::string::npos) << first;
    EXPECT_NE(first.find("Z warning: a damaged file\n"), std::string::npos) << first;
    // Holds for years from 2000 to 2099.
    EXPECT_EQ(first.substr(0, 2), "20") << "a UTC date first";

    // Even without their times these lines come to over 2000 bytes, so the file must turn over
    // several times. The last line has to be in the current file, and the one before it in age,
    // ending in ".1", keeps to the limit too.
    for (int i = 0; i < 100; ++i) logLine("line " + std::to_string(i) + " of a long run");
    stopLogFile();
    logLine("after the file closed");
    std::filesystem::path older = file;
    older += ".1";
    EXPECT_LE(std::filesystem::file_size(file), 400u);
    EXPECT_LE(std::filesystem::file_size(older), 400u);
    const std::string newest = test::readFile(file);
    EXPECT_NE(newest.find("line 99 of a long run\n"), std::string::npos);
    EXPECT_EQ(newest.find("after the file closed"), std::string::npos);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"state"});
}

TEST(LogFile, CannotBeOpenedInAFolderThatIsAFile) {
    test::TempFolder folder;
    test::writeFile(folder.path() / "state", "");
    EXPECT_THROW(logToFile(folder.path() / "state" / "orchard.log"), std::system_error);
}

using test::ScopedVariable;

TEST(LogFile, LivesInTheStateFolderOfTheXdgRules) {
    struct Case {
        const char* state;
        const char* home;
        std::filesystem::path file;
    };
    // A relative or empty XDG_STATE_HOME counts as unset and HOME takes over; with neither
    // variable the path is empty.
    for (const Case& c :
         {Case{"/var/st", "/home/p", "/var/st/orchard/orchard.log"},
          Case{"relative/st", "/home/p", "/home/p/.local/state/orchard/orchard.log"},
          Case{"", "/home/p", "/home/p/.local/state/orchard/orchard.log"},
          Case{nullptr, "/home/p", "/home/p/.local/state/orchard/orchard.log"}, Case{nullptr, nullptr, ""}}) {
        ScopedVariable state("XDG_STATE_HOME", c.state);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(defaultLogFile(), c.file) << (c.state != nullptr ? c.state : "(unset)");
    }
}

TEST(LogLevels, WarningsReachTheSinksLikeEveryLine) {
    LogCapture capture;
    // Quieting the terminal must not thin out the other sinks: the capture still gets the plain
    // line as well as the warning.
    setVerboseTerminal(false);
    logLine("quiet");
    logWarning("loud");
    setVerboseTerminal(true);
    EXPECT_EQ(capture.lines(), (Lines{"quiet", "loud"}));
}

}  // namespace
}  // namespace orchard::platform
