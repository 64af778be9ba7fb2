/*
 * Checks which folder is picked for the game's data, that it is created when missing, and that one
 * holder at a time can lock it. The resolver tests share a fixture that clears the three
 * environment variables first and puts them back afterwards, so the machine's own settings don't
 * decide a result. The lock tests work on temporary folders without that fixture, and the last one
 * starts a real program to see whether the lock outlives its holder.
 */
#include "platform/DataFolder.h"
#include "platform/DataFolderLock.h"
#include "platform/UrlOpener.h"

#include "ScopedVariable.h"
#include "TempFolder.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <system_error>

namespace orchard::platform {
namespace {

using test::TempFolder;

// Each test sets the variables it needs; the previous values come back afterwards.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"ORCHARD_DATA_DIR", "XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv, which may invalidate getenv's pointer; nullopt
            // keeps an unset variable apart from one set to empty.
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    void setEnv(const char* name, const std::filesystem::path& value) { ::setenv(name, value.c_str(), 1); }

    TempFolder root;

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(DataFolderTest, FollowsCommandLineThenEnvironmentThenXdgThenHomeAndCreatesIt) {
    const auto dataDir = root.path() / "env";
    const auto xdg = root.path() / "xdg";
    const auto home = root.path() / "home";
    const auto fromCommandLine = root.path() / "cli" / "nested";
    struct Case {
        const char* what;
        std::optional<std::filesystem::path> commandLine;
        std::optional<std::filesystem::path> dataDirVar, xdgVar, homeVar;
        std::filesystem::path expected;
    };
    // The command line and ORCHARD_DATA_DIR name the folder itself, while XDG_DATA_HOME and HOME
    // name a parent: with only HOME set to root/home, the result is
    // root/home/.local/share/orchard.
    const Case cases[] = {
        {"command line wins", fromCommandLine, dataDir, xdg, home, fromCommandLine},
        {"ORCHARD_DATA_DIR next", std::nullopt, dataDir, xdg, home, dataDir},
        {"empty ORCHARD_DATA_DIR is unset", std::nullopt, "", xdg, home, xdg / "orchard"},
        {"XDG_DATA_HOME next", std::nullopt, std::nullopt, xdg, home, xdg / "orchard"},
        {"relative XDG_DATA_HOME is ignored", std::nullopt, std::nullopt, "relative/xdg", home,
         home / ".local/share/orchard"},
        {"HOME last", std::nullopt, std::nullopt, std::nullopt, home, home / ".local/share/orchard"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: SetUp alone would save the previous case's variables over the
        // original ones, and the final TearDown would then restore the wrong values.
        TearDown();
        SetUp();
        if (c.dataDirVar) setEnv("ORCHARD_DATA_DIR", *c.dataDirVar);
        if (c.xdgVar) setEnv("XDG_DATA_HOME", *c.xdgVar);
        if (c.homeVar) setEnv("HOME", *c.homeVar);
        EXPECT_EQ(resolveDataFolder({c.commandLine}), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

TEST_F(DataFolderTest, AcceptsAnExistingFolder) { EXPECT_EQ(resolveDataFolder({root.path()}), root.path()); }

TEST_F(DataFolderTest, ThrowsWhenNoVariableGivesAPlace) { EXPECT_THROW(resolveDataFolder({}), std::system_error); }

TEST_F(DataFolderTest, ThrowsNamingTheFolderWhenItCannotBeCreated) {
    const auto blocker = root.path() / "file";
    test::writeFile(blocker, "not a folder");
    // The first path exists but is a regular file; the second would need that file as its parent
    // directory.
    for (const auto& folder : {blocker, blocker / "below"}) {
        SCOPED_TRACE(folder.string());
        try {
            resolveDataFolder({folder});
            ADD_FAILURE() << "expected std::system_error";
        } catch (const std::system_error& e) {
            EXPECT_NE(std::string(e.what()).find(folder.string()), std::string::npos) << e.what();
        }
    }
}

TEST(DataFolderLock, IsHeldByOneHolderAtATimeAndGoesWithIt) {
    TempFolder folder;
    // Held in an optional so that reset() can release the lock in the middle of the test.
    std::optional<DataFolderLock> first(std::in_place, folder.path());
    EXPECT_THROW(DataFolderLock second(folder.path()), DataFolderInUse);
    first.reset();
    // This lock ends with its own statement, so the folder is free again for the check below.
    EXPECT_NO_THROW(DataFolderLock again(folder.path()));
    TempFolder other;
    const DataFolderLock elsewhere(other.path());
    EXPECT_NO_THROW(DataFolderLock besides(folder.path())) << "each data folder has its own lock";
}

TEST(DataFolderLock, IsNotTakenThroughAPlantedSymlink) {
    TempFolder folder;
    TempFolder elsewhere;
    const std::filesystem::path target = elsewhere.path() / "target";
    // The link dangles on purpose: a create that followed it would make the target appear, which
    // the last check looks for.
    std::filesystem::create_symlink(target, folder.path() / DataFolderLock::kFileName);
    EXPECT_THROW(DataFolderLock lock(folder.path()), std::system_error);
    EXPECT_FALSE(std::filesystem::exists(target)) << "the symlink's target was created";
}

TEST(DataFolderLock, IsNotInheritedByAProgramTheGameStarts) {
    TempFolder folder;
    TempFolder bin;
    // A stand-in desktop opener that stays running, as a browser started by it may.
    const std::filesystem::path started = bin.path() / "started";
    const std::filesystem::path opener = bin.path() / "xdg-open";
    // The script writes its process id to a temporary name and renames it, so the wait below never
    // finds a half-written file. The exec keeps that id for sleep, so the kill at the end reaches
    // the right process.
    test::writeFile(opener, "#!/bin/sh\necho $$ > '" + started.string() + ".tmp'\nmv '" + started.string() + ".tmp' '" +
                                started.string() + "'\nexec sleep 30\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const test::ScopedVariable path("PATH", bin.path().string() + ":/usr/bin:/bin");

    std::optional<DataFolderLock> running(std::in_place, folder.path());
    ASSERT_TRUE(openWithDesktop("mailto:someone@example.org"));
    // Waits at most 500 times 10 ms, about 5 seconds.
    for (int wait = 0; wait < 500 && !std::filesystem::exists(started); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(started)) << "the opener did not start";
    pid_t child = 0;
    std::ifstream(started) >> child;
    // The game ends; the program it started runs on.
    running.reset();
    EXPECT_NO_THROW(DataFolderLock next(folder.path())) << "the started program holds the data folder's lock";
    ::kill(child, SIGKILL);
}

}  // namespace
}  // namespace orchard::platform
