#pragma once
// Work done in a child process of this one, so that work whose cost outside
// input decides (drawing a downloaded image) can be stopped at any moment: at
// its time budget, or at once when the game quits. The child is a fork of the
// caller and shares one block of memory with it, where it leaves its result;
// it ends with _exit, running no exit handler of ours. It keeps none of the
// parent's open files but stdin, stdout and stderr, is limited in CPU time and
// memory, and dies with the thread that started it, so that it never outlives
// the game nor holds what the game held.
// Desktop only: the browser build starts no processes.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>

namespace orchard::platform {

/// How a child's work ended.
struct ChildEnd {
    enum class How {
        /// It returned; `code` is what it returned.
        finished,
        /// It ran past its budget and was killed.
        overBudget,
        /// stop() killed it.
        stopped,
        /// It died of signal `code` (a crash, or a limit of its own).
        died,
    };
    How how = How::finished;
    int code = 0;
};

/// One child process at work. Threads: wait() on one thread; stop() on any.
class ChildProcess {
public:
    /// Most memory a child may take beyond what it was forked with.
    static constexpr std::size_t kMemoryAllowance = std::size_t{1} << 30;

    /// Starts `work` in a child with `sharedBytes` of memory (zeroed) that both
    /// see; what `work` returns (0 to 255) is its exit code. `budget` is the
    /// longest it may take (wait() holds to it; the child's own CPU limit is a
    /// second or two more, for when no one waits).
    /// @throws std::system_error when the memory or the process cannot be had.
    ChildProcess(std::size_t sharedBytes, std::chrono::milliseconds budget,
                 const std::function<int(std::span<std::byte>)>& work);
    /// Kills the child if it is still at work, and waits for its end.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Waits until the child ends, at most its budget from its start, then
    /// kills it. Once, on the thread that made it.
    ChildEnd wait();
    /// Kills the child now; a wait() under way returns at once. Any thread.
    void stop();
    /// The shared memory, as the child left it once wait() has returned.
    std::span<const std::byte> shared() const { return {static_cast<const std::byte*>(shared_), sharedBytes_}; }

private:
    /// The child and what waiting for it takes; the desktop's own.
    struct Running;
    std::unique_ptr<Running> running_;
    void* shared_ = nullptr;
    std::size_t sharedBytes_ = 0;
};

}  // namespace orchard::platform
