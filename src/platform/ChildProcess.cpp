#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <system_error>

namespace orchard::platform {

struct ChildProcess::Running {
    std::chrono::steady_clock::time_point deadline;
    pid_t pid = -1;
    /// Closes when the child ends: the parent's end of a pipe only the child writes to.
    int endSignal = -1;
    /// Set by wait() once it has reaped the child.
    bool reaped = false;
    std::mutex mutex;
    // Under mutex: once the child is being reaped its pid may be reused, so it is killed no more.
    bool reaping = false;
    bool stopped = false;
};

namespace {

[[noreturn]] void throwErrno(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

/// The address space the process has now, in bytes; 0 when it cannot be read.
std::size_t addressSpace() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0;
    unsigned long pages = 0;
    const bool read = std::fscanf(statm, "%lu", &pages) == 1;
    std::fclose(statm);
    return read ? pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

/// In the child, before its work: it holds none of the parent's files but the
/// standard ones and `keep` (the data folder's lock among them, which would
/// stay held while it lives), ends with its parent and keeps within its limits.
void limitChild(pid_t parent, int keep, std::chrono::milliseconds budget) {
    if (keep > 3) close_range(3, static_cast<unsigned>(keep) - 1, 0);
    close_range(static_cast<unsigned>(keep) + 1, ~0u, 0);
    // Killed when the thread that started it ends (the game's exit among others).
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(SIGKILL + 128);  // the parent ended before the line above
    // A Ctrl-C or a SIGTERM meant for the game ends the child too, not the handlers it was forked with.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    const auto seconds = static_cast<rlim_t>(std::chrono::ceil<std::chrono::seconds>(budget).count());
    const rlimit cpu{seconds + 1, seconds + 2};
    setrlimit(RLIMIT_CPU, &cpu);
    if (const std::size_t now = addressSpace(); now > 0) {
        const rlimit memory{now + ChildProcess::kMemoryAllowance, now + ChildProcess::kMemoryAllowance};
        setrlimit(RLIMIT_AS, &memory);
    }
}

}  // namespace

ChildProcess::ChildProcess(std::size_t sharedBytes, std::chrono::milliseconds budget,
                           const std::function<int(std::span<std::byte>)>& work)
    : running_(std::make_unique<Running>()), sharedBytes_(sharedBytes) {
    shared_ = mmap(nullptr, sharedBytes_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared_ == MAP_FAILED) throwErrno("cannot share memory with a child process");
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        const int error = errno;
        munmap(shared_, sharedBytes_);
        throw std::system_error(error, std::generic_category(), "cannot make a pipe");
    }
    const pid_t parent = getpid();
    running_->deadline = std::chrono::steady_clock::now() + budget;
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        limitChild(parent, ends[1], budget);
        int code = 255;
        try {
            code = work({static_cast<std::byte*>(shared_), sharedBytes_});
        } catch (...) {}
        _exit(code & 0xff);
    }
    const int error = errno;
    close(ends[1]);
    if (pid < 0) {
        close(ends[0]);
        munmap(shared_, sharedBytes_);
        throw std::system_error(error, std::generic_category(), "cannot start a child process");
    }
    running_->pid = pid;
    running_->endSignal = ends[0];
}

ChildProcess::~ChildProcess() {
    if (!running_->reaped) {
        ::kill(running_->pid, SIGKILL);
        while (waitpid(running_->pid, nullptr, 0) < 0 && errno == EINTR) {}
    }
    close(running_->endSignal);
    munmap(shared_, sharedBytes_);
}

ChildEnd ChildProcess::wait() {
    Running& child = *running_;
    bool overBudget = false;
    while (true) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(child.deadline - std::chrono::steady_clock::now());
        pollfd end{child.endSignal, POLLIN, 0};
        const int ready = poll(&end, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
        if (ready > 0) break;
        if (ready == 0) {
            overBudget = true;
            break;
        }
        if (errno != EINTR) {
            overBudget = true;  // cannot wait for it: treat as spent
            break;
        }
    }
    bool stopped = false;
    {
        std::lock_guard lock(child.mutex);
        child.reaping = true;
        stopped = child.stopped;
    }
    if (overBudget) ::kill(child.pid, SIGKILL);
    int status = 0;
    while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {}
    child.reaped = true;
    if (stopped) return {ChildEnd::How::stopped, 0};
    if (overBudget) return {ChildEnd::How::overBudget, 0};
    if (WIFEXITED(status)) return {ChildEnd::How::finished, WEXITSTATUS(status)};
    return {ChildEnd::How::died, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

void ChildProcess::stop() {
    std::lock_guard lock(running_->mutex);
    running_->stopped = true;
    if (!running_->reaping) ::kill(running_->pid, SIGKILL);
}

}  // namespace orchard::platform
