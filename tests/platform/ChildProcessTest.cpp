// Work done in a child process: its result in the shared memory, its end told
// apart (returned, over its budget, stopped, died), stopped from another thread
// at once, within its memory, and without the parent's open files.

#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <future>
#include <thread>
#include <vector>

#include "TempFolder.h"

namespace orchard::platform {
namespace {

using namespace std::chrono_literals;
using How = ChildEnd::How;

/// Work that never ends by itself.
int forever(std::span<std::byte>) {
    while (true) pause();
}

/// No child of this process is left, reaped or not.
bool noChildLeft() { return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; }

TEST(ChildProcess, HandsBackWhatItsWorkLeftAndReturned) {
    ChildProcess child(16, 10s, [](std::span<std::byte> shared) {
        std::memcpy(shared.data(), "drawn", 6);
        return 7;
    });
    const ChildEnd end = child.wait();
    EXPECT_EQ(end.how, How::finished);
    EXPECT_EQ(end.code, 7);
    EXPECT_STREQ(reinterpret_cast<const char*>(child.shared().data()), "drawn");
    EXPECT_TRUE(noChildLeft());
}

TEST(ChildProcess, EndsAreToldApart) {
    struct Case {
        const char* what;
        std::function<int(std::span<std::byte>)> work;
        How how;
        int code;
    };
    const std::vector<Case> cases{
        {"past its budget", forever, How::overBudget, 0},
        {"a crash", [](std::span<std::byte>) { return std::raise(SIGKILL); }, How::died, SIGKILL},
        {"an exception", [](std::span<std::byte>) -> int { throw std::runtime_error("no"); }, How::finished, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChildProcess child(1, 100ms, c.work);
        const ChildEnd end = child.wait();
        EXPECT_EQ(end.how, c.how);
        EXPECT_EQ(end.code, c.code);
    }
    EXPECT_TRUE(noChildLeft());
}

TEST(ChildProcess, StopEndsAWaitOnAnotherThreadAtOnce) {
    ChildProcess child(1, 1h, forever);
    auto waited = std::async(std::launch::async, [&child] { return child.wait(); });
    std::this_thread::sleep_for(50ms);
    child.stop();
    // Far below the hour of its budget: only stop() can have ended it.
    ASSERT_EQ(waited.wait_for(60s), std::future_status::ready);
    EXPECT_EQ(waited.get().how, How::stopped);
}

TEST(ChildProcess, GoingAwayKillsAndReapsAChildStillAtWork) {
    { ChildProcess child(1, 1h, forever); }
    EXPECT_TRUE(noChildLeft());
}

TEST(ChildProcess, MemoryPastItsAllowanceIsRefusedToTheChild) {
    ChildProcess child(1, 60s, [](std::span<std::byte>) {
        std::vector<char> more(2 * ChildProcess::kMemoryAllowance, 1);
        return more.back() == 1 ? 0 : 1;
    });
    const ChildEnd end = child.wait();
    EXPECT_FALSE(end.how == How::finished && end.code == 0);
}

TEST(ChildProcess, HoldsNoneOfTheParentsFilesSoNotTheDataFolderLock) {
    test::TempFolder folder;
    const std::string lockFile = (folder.path() / "orchard.lock").string();
    const int held = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    ChildProcess child(1, 1h, [held](std::span<std::byte> shared) {
        shared[0] = std::byte{fcntl(held, F_GETFD) < 0 ? std::uint8_t{1} : std::uint8_t{2}};
        // It waits to be stopped, so that the lock is tried while it lives.
        return forever(shared);
    });
    const auto* seen = reinterpret_cast<const volatile std::uint8_t*>(child.shared().data());
    while (*seen == 0) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(*seen, 1) << "the child has the lock's file open";
    close(held);
    const int again = open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
    EXPECT_EQ(flock(again, LOCK_EX | LOCK_NB), 0) << "the child still holds the lock";
    close(again);
    child.stop();
    EXPECT_EQ(child.wait().how, How::stopped);
}

}  // namespace
}  // namespace orchard::platform
