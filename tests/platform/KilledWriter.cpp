/*
 * Forks a writer, lets it run for a random time, kills it and hands control to the caller's check,
 * round after round. The parent waits for the child before each check, so that writer is gone when
 * the check reads the folder. A second helper lists leftover temporary files by name.
 */
#include "KilledWriter.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <stdexcept>
#include <thread>

namespace orchard::platform::test {

void killWriterRepeatedly(const KillPlan& plan, const std::function<void()>& writeForever,
                          const std::function<void(int killNumber)>& afterKill) {
    std::mt19937 random(plan.seed);
    // Both ends of the distribution are included, hence the 1 taken off: 3000 gives 0 to 2999.
    // maxDelay must be at least 1, or the range is invalid.
    std::uniform_int_distribution<std::int64_t> delay(0, plan.maxDelay.count() - 1);
    for (int kill = 0; kill < plan.kills; ++kill) {
        const pid_t child = ::fork();
        if (child < 0) throw std::runtime_error("fork failed");
        if (child == 0) {
            writeForever();
            ::_exit(0);  // not reached; never run the test framework's exit handlers twice
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // A wait interrupted by a signal is tried again.
        while (::waitpid(child, &status, 0) < 0) {}
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            throw std::runtime_error("the writer ended before it was killed (status " + std::to_string(status) + ")");
        }
        afterKill(kill);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

std::vector<std::string> temporariesOf(const std::filesystem::path& folder, const std::string& fileName) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(fileName + ".tmp-")) names.push_back(name);
    }
    return names;
}

}  // namespace orchard::platform::test
