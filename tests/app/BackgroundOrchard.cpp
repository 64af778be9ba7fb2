/*
 * Runs a program through the shell for tests, either as a plain child process or on a
 * pseudo-terminal whose output is collected. Both ways build the same command line, with shared
 * temporary state and data folders. A caller of startOrchard collects the child with waitForExit;
 * runOnTerminal does so itself.
 */
#include "BackgroundOrchard.h"

#include "../platform/TempFolder.h"

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace orchard::app::test {
namespace {

// exec replaces the shell, so the process id belongs to the program and signals reach it. The
// caller's environment comes after the two folders and can override them. The arguments are
// unquoted, so the shell splits them.
std::string command(const std::string& environment, const std::string& binary, const std::string& arguments) {
    static const platform::test::TempFolder state;
    static const platform::test::TempFolder data;
    return "exec env XDG_STATE_HOME='" + state.path().string() + "' XDG_DATA_HOME='" + data.path().string() + "' " +
           environment + " '" + binary + "' " + arguments;
}

}  // namespace

pid_t startOrchard(const std::string& environment, const std::string& binary, const std::string& arguments) {
    const std::string line = command(environment, binary, arguments);
    const pid_t child = ::fork();
    // If exec fails, _exit ends the child without running the static destructors it inherited from
    // the test process.
    if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

int waitForExit(pid_t process) {
    int status = 0;
    if (::waitpid(process, &status, 0) != process) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::filesystem::path waitForEntry(const std::filesystem::path& folder, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        std::error_code error;
        // A folder that does not exist yet sets error and gives an empty loop, so polling goes on
        // until the limit.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) return entry.path();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

std::string runOnTerminal(const std::string& environment, const std::string& binary, const std::string& arguments) {
    const std::string line = command(environment, binary, arguments);
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child < 0) return {};
    if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string output;
    char buffer[512];
    // The terminal reads EIO once the program and every holder of it have gone.
    for (;;) {
        const ssize_t count = ::read(terminal, buffer, sizeof buffer);
        if (count > 0) {
            output.append(buffer, static_cast<std::size_t>(count));
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    ::close(terminal);
    // Only after the output is drained: a program blocked on a full terminal would never exit.
    waitForExit(child);
    return output;
}

}  // namespace orchard::app::test
