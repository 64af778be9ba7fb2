/*
 * Tests the log through what it leaves behind: the lines a LogCapture holds, and the bytes and
 * permissions of the log file. Captures receive lines for as long as they live, the file between
 * logToFile and stopLogFile. The log is shared by the whole process, so the test that changes the
 * terminal setting puts it back. The turnover test with several processes writes from forked
 * children and reads the two files in the parent.
 */
#include "platform/Log.h"

#include "platform/LogFile.h"
#include "ScopedVariable.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>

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
    EXPECT_EQ(outer.lines(), (Lines{"one", "two", "three"}));
}

TEST(LogFile, TakesEveryLineWithItsTimeAndTurnsOverAtTheLimit) {
    test::TempFolder folder;
    const std::filesystem::path file = folder.path() / "state" / "orchard.log";
    logToFile(file, 400);
    logLine("the data folder");
    logWarning("a damaged file");
    const std::string first = test::readFile(file);
    EXPECT_NE(first.find("Z the data folder\n"), std::string::npos) << first;
    EXPECT_NE(first.find("Z warning: a damaged file\n"), std::string::npos) << first;
    EXPECT_EQ(first.substr(0, 2), "20") << "a UTC date first";

    // Even without their times these lines come to 2190 bytes, over five times the limit of 400,
    // so the file turns over repeatedly and the earliest lines are gone.
    for (int i = 0; i < 100; ++i) logLine("line " + std::to_string(i) + " of a long run");
    stopLogFile();
    logLine("after the file closed");
    std::filesystem::path older = file;
    // += extends the file name itself, giving orchard.log.1 in the same folder; /= would add a
    // path component.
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
    // The parent is a regular file, so no folder can be made there, and the failure reaches the
    // caller as an exception.
    EXPECT_THROW(logToFile(folder.path() / "state" / "orchard.log"), std::system_error);
}

std::filesystem::perms permissionsOf(const std::filesystem::path& path) {
    // symlink_status describes a link itself, where status would report its target.
    return std::filesystem::symlink_status(path).permissions();
}

TEST(LogFile, IsThePlayersOwnAndNeverFollowsASymlink) {
    using std::filesystem::perms;
    test::TempFolder folder;
    const std::filesystem::path file = folder.path() / "state" / "orchard" / "orchard.log";
    logToFile(file);
    logLine("private");
    stopLogFile();
    EXPECT_EQ(permissionsOf(folder.path() / "state"), perms::owner_all);
    EXPECT_EQ(permissionsOf(file.parent_path()), perms::owner_all);
    EXPECT_EQ(permissionsOf(file), perms::owner_read | perms::owner_write);

    // Left open to others by an older copy of the game: closed to them.
    std::filesystem::permissions(file.parent_path(), perms::owner_all | perms::group_read | perms::others_exec);
    std::filesystem::permissions(file, perms::owner_read | perms::owner_write | perms::others_read);
    logToFile(file);
    stopLogFile();
    EXPECT_EQ(permissionsOf(file.parent_path()), perms::owner_all);
    EXPECT_EQ(permissionsOf(file), perms::owner_read | perms::owner_write);

    // A planted symlink, to a file or to nowhere, is refused and its target untouched.
    const std::filesystem::path target = folder.path() / "target";
    test::writeFile(target, "theirs\n");
    std::filesystem::remove(file);
    std::filesystem::create_symlink(target, file);
    EXPECT_THROW(logToFile(file), std::system_error);
    // The file was stopped earlier and the open just failed, so this line has no file to go to.
    logLine("not for the target");
    EXPECT_EQ(test::readFile(target), "theirs\n");
    std::filesystem::remove(target);
    // The link now dangles. An open that followed it and was allowed to create would make the
    // target, which the next check rules out.
    EXPECT_THROW(logToFile(file), std::system_error);
    EXPECT_FALSE(std::filesystem::exists(target));
    // So is anything but a plain file (a FIFO would hold the game at its start).
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_THROW(logToFile(file), std::system_error);
}

/// Forks `writers` processes that each append `lines` lines "writer W line I"
/// to `file` through the log at the same time, and waits for them.
void writeFromProcesses(const std::filesystem::path& file, std::uintmax_t limit, int writers, int lines) {
    // The pipe is a starting gate. No byte is sent: each child's read returns at end of file, once
    // the parent and every child have closed their write ends. A child that kept its own copy open
    // would block itself and the others.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int writer = 0; writer < writers; ++writer) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(start[1]);
            char go = 0;
            // Every writer begins when the last one is ready.
            [[maybe_unused]] const ssize_t ignored = ::read(start[0], &go, 1);
            setLogToStderr(false);
            logToFile(file, limit);
            for (int line = 0; line < lines; ++line)
                logLine("writer " + std::to_string(writer) + " line " + std::to_string(line));
            stopLogFile();
            ::_exit(0);
        }
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}

TEST(LogFile, WritersInSeveralProcessesLoseNoLineToATurnover) {
    test::TempFolder folder;
    const std::filesystem::path file = folder.path() / "orchard.log";
    std::filesystem::path older = file;
    older += ".1";
    // About 45 bytes a line: 3 x 4000 lines turn a 64 KiB file over about eight times.
    constexpr std::uintmax_t kLimit = 64 * 1024;
    constexpr int kWriters = 3;
    constexpr int kLines = 4000;
    writeFromProcesses(file, kLimit, kWriters, kLines);

    EXPECT_LE(std::filesystem::file_size(file), kLimit);
    EXPECT_LE(std::filesystem::file_size(older), kLimit);
    // If the file turns over when the next line no longer fits, that line opens the new file, so
    // old and new together exceed the limit.
    EXPECT_GE(std::filesystem::file_size(older) + std::filesystem::file_size(file), kLimit)
        << "the two files keep at least a limit's worth";
    // Oldest first: each writer's lines there are the last it wrote, none missing between.
    std::map<int, std::vector<int>> kept;
    std::istringstream text(test::readFile(older) + test::readFile(file));
    for (std::string line; std::getline(text, line);) {
        int writer = -1;
        int number = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "%*s writer %d line %d", &writer, &number), 2) << line;
        kept[writer].push_back(number);
    }
    for (const auto& [writer, numbers] : kept) {
        // The first number kept may be any, since earlier lines went with discarded files; only
        // the steps between neighbours count. A writer whose lines are all gone has no entry in
        // the map, so back() is not called on an empty list.
        for (std::size_t i = 1; i < numbers.size(); ++i)
            ASSERT_EQ(numbers[i], numbers[i - 1] + 1) << "writer " << writer << " lost lines after " << numbers[i - 1];
        EXPECT_EQ(numbers.back(), kLines - 1) << "writer " << writer << " lost its last lines";
    }
}

using test::ScopedVariable;

TEST(LogFile, LivesInTheStateFolderOfTheXdgRules) {
    struct Case {
        const char* state;
        const char* home;
        std::filesystem::path file;
    };
    // A relative XDG_STATE_HOME is passed over like an empty or unset one, and HOME decides; with
    // neither variable the path is empty.
    for (const Case& c :
         {Case{"/var/st", "/home/p", "/var/st/orchard/orchard.log"},
          Case{"relative/st", "/home/p", "/home/p/.local/state/orchard/orchard.log"},
          Case{"", "/home/p", "/home/p/.local/state/orchard/orchard.log"},
          Case{nullptr, "/home/p", "/home/p/.local/state/orchard/orchard.log"}, Case{nullptr, nullptr, ""}}) {
        // Set anew each round and restored at its end, so neither the user's environment nor the
        // previous case decides the result.
        ScopedVariable state("XDG_STATE_HOME", c.state);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(defaultLogFile(), c.file) << (c.state != nullptr ? c.state : "(unset)");
    }
}

TEST(LogLevels, WarningsReachTheSinksLikeEveryLine) {
    LogCapture capture;
    setVerboseTerminal(false);
    logLine("quiet");
    logWarning("loud");
    // Restored before the check, since the setting outlives this test.
    setVerboseTerminal(true);
    EXPECT_EQ(capture.lines(), (Lines{"quiet", "loud"}));
}

}  // namespace
}  // namespace orchard::platform
