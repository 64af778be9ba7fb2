// Quitting never waits for a drawing: the game, showing a banner whose
// downloaded image would take minutes (a dashed line) or seconds (9,000 curves)
// to draw, ends soon after SIGTERM, and its data folder's lock is free again.
// The real game in a window, its ads from a loopback server.

#include "../platform/ads/InventoryServer.h"
#include "../platform/TempFolder.h"
#include "platform/DataFolderLock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace orchard::app {
namespace {

using namespace std::chrono_literals;

/// The game started with `settings` added to this environment and its output to `output`.
pid_t startGame(const std::vector<std::string>& settings, const std::filesystem::path& data,
                const std::filesystem::path& output) {
    std::vector<std::string> environment(settings);
    for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string dataDir = data.string();
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        execle(ORCHARD_APP_BINARY, "orchard", "--data-dir", dataDir.c_str(), nullptr, envp.data());
        _exit(127);
    }
    return pid;
}

/// Waits up to `longest` for `file` to hold `text`.
bool waitForText(const std::filesystem::path& file, const std::string& text, std::chrono::seconds longest) {
    const auto until = std::chrono::steady_clock::now() + longest;
    while (std::chrono::steady_clock::now() < until) {
        std::error_code missing;
        if (std::filesystem::exists(file, missing) && platform::test::readFile(file).find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

/// Waits up to `longest` for `pid` to end; its status, or none.
std::optional<int> waitForEnd(pid_t pid, std::chrono::seconds longest) {
    const auto until = std::chrono::steady_clock::now() + longest;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(5ms);
    }
    return std::nullopt;
}

TEST(Quit, SigtermEndsTheGameAtOnceWhileADownloadedImageDrawsAndFreesTheLock) {
    const platform::ads::test::InventoryServer server;
    ASSERT_TRUE(server.running());
    for (const char* image : {"dashes", "curves"}) {
        SCOPED_TRACE(image);
        const platform::test::TempFolder folder;
        const std::filesystem::path data = folder.path() / "data";
        std::filesystem::create_directories(data);
        const std::filesystem::path log = folder.path() / "state" / "orchard" / "orchard.log";
        const pid_t game = startGame(
            {"XDG_STATE_HOME=" + (folder.path() / "state").string(),
             "ORCHARD_adInventory=" + server.url("/image/" + std::string(image) + ".json"), "ORCHARD_bannerID2=house",
             "ORCHARD_adLoadDelay=0", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"},
            data, folder.path() / "output.txt");
        ASSERT_GT(game, 0);
        // The welcome screen shows banner 2 as soon as it is loaded; its drawing starts a frame later.
        const bool loaded = waitForText(log, "HandleAdLoaded event received.", 60s);
        if (!loaded) kill(game, SIGKILL);
        ASSERT_TRUE(loaded) << platform::test::readFile(folder.path() / "output.txt");
        std::this_thread::sleep_for(100ms);

        const auto asked = std::chrono::steady_clock::now();
        kill(game, SIGTERM);
        // Far less than either drawing takes in a banner (seconds to minutes): only a quit that does
        // not wait for it ends in time. How soon it ends is measured, not held to a figure here.
        const std::optional<int> status = waitForEnd(game, 5s);
        if (!status) {
            kill(game, SIGKILL);
            waitpid(game, nullptr, 0);
        }
        ASSERT_TRUE(status.has_value()) << "the game still ran 5 s after SIGTERM";
        std::cout
            << image << ": the game ended "
            << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked).count()
            << " ms after SIGTERM" << std::endl;
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
            << platform::test::readFile(folder.path() / "output.txt");
        EXPECT_NO_THROW(platform::DataFolderLock again(data));
    }
}

}  // namespace
}  // namespace orchard::app
