#include "platform/ChildProcess.h"

#include <cerrno>
#include <system_error>

// The browser starts no processes; nothing there asks for one (see platform/Threads.h).

namespace orchard::platform {

struct ChildProcess::Running {};

ChildProcess::ChildProcess(std::size_t, std::chrono::milliseconds, const std::function<int(std::span<std::byte>)>&) {
    throw std::system_error(ENOSYS, std::generic_category(), "the browser build starts no processes");
}

ChildProcess::~ChildProcess() = default;

ChildEnd ChildProcess::wait() { return {ChildEnd::How::died, 0}; }

void ChildProcess::stop() {}

}  // namespace orchard::platform
