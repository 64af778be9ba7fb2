#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace orchard::platform {

DataFolderInUse::DataFolderInUse(const std::filesystem::path& folder)
    : std::runtime_error("the game is already running with the data folder " + folder.string()) {}

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    // Close-on-exec: a program we start (the mail opener) must not keep the lock
    // after we end. No symlink: a planted one would make the game create or
    // lock a file elsewhere.
    descriptor_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor_ < 0) throw std::system_error(errno, std::generic_category(), "cannot open " + file.string());
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(descriptor_);
        if (error == EWOULDBLOCK) throw DataFolderInUse(folder);
        throw std::system_error(error, std::generic_category(), "cannot lock " + file.string());
    }
}

// Closing gives up the lock; the lock file itself stays in the folder.
DataFolderLock::~DataFolderLock() { ::close(descriptor_); }

}  // namespace orchard::platform
