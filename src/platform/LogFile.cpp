#include "platform/LogFile.h"

#include "platform/Log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <system_error>

namespace orchard::platform {
namespace {

[[noreturn]] void failLogFile(const std::string& what, const std::filesystem::path& file) {
    throw std::system_error(errno, std::generic_category(), what + " " + file.string());
}

/// Makes the missing folders of `folder`, 0700: the log tells what the player did.
void makeFolders(const std::filesystem::path& folder) {
    if (folder.empty()) return;
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        if (errno != ENOENT) failLogFile("cannot use the log folder", folder);
        makeFolders(folder.parent_path());
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) failLogFile("cannot make the log folder", folder);
        return;
    }
    if (!S_ISDIR(status.st_mode)) {
        errno = ENOTDIR;
        failLogFile("the log folder is not a folder:", folder);
    }
}

/// The log's own folder, made when missing; one left open to others by an
/// older copy of the game is closed to them.
void makePrivateFolder(const std::filesystem::path& folder) {
    makeFolders(folder);
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0 && (status.st_mode & 077) != 0 && status.st_uid == ::geteuid())
        ::chmod(folder.c_str(), 0700);
}

/// A descriptor closed with the object.
class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }
    void reset(int descriptor = -1) {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = descriptor;
    }

private:
    int descriptor_;
};

/// Opens `file` for appending, 0600, never through a symlink, and only a
/// plain file (a planted FIFO would hold the game). Returns -1 with errno set.
int openPrivate(const std::filesystem::path& file) {
    const int descriptor =
        ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (descriptor < 0) return -1;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        errno = EINVAL;
        return -1;
    }
    // A file left by an older copy of the game may be readable by others.
    if ((status.st_mode & 077) != 0 && status.st_uid == ::geteuid()) ::fchmod(descriptor, 0600);
    return descriptor;
}

std::string timeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return std::string(text, length);
}

/// The open log file, turned over to "FILE.1" at the limit. Several copies of
/// the game (on different data folders) may share it: each line is written
/// under a lock on "FILE.lock" held across the size check and the turnover,
/// and a copy whose file was turned over by another opens the new one first.
class RotatingFile {
public:
    RotatingFile(std::filesystem::path file, std::uintmax_t limit) : path_(std::move(file)), limit_(limit) {
        makePrivateFolder(path_.parent_path());
        std::filesystem::path lockFile = path_;
        lockFile += ".lock";
        lock_.reset(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (lock_.get() < 0) failLogFile("cannot write the log file's lock", lockFile);
        file_.reset(openPrivate(path_));
        if (file_.get() < 0) failLogFile("cannot write the log file", path_);
    }

    void write(std::string_view line, LogLevel level) {
        std::string text = timeNow() + (level == LogLevel::Warning ? " warning: " : " ");
        text.append(line);
        text += '\n';
        // Without the lock (a file system without flock) the reopen below still
        // keeps each copy on the current file; only the size check may race.
        const bool locked = ::flock(lock_.get(), LOCK_EX) == 0;
        followTurnover();
        struct stat status {};
        if (file_.get() >= 0 && ::fstat(file_.get(), &status) == 0 && status.st_size > 0 &&
            static_cast<std::uintmax_t>(status.st_size) + text.size() > limit_)
            turnOver();
        // One write of the whole line: with O_APPEND no other copy's line lands inside it.
        // A failed write has nowhere to be told: the log is where failures go.
        if (file_.get() >= 0) {
            [[maybe_unused]] const ssize_t written = ::write(file_.get(), text.data(), text.size());
        }
        if (locked) ::flock(lock_.get(), LOCK_UN);
    }

private:
    /// Opens the file the path names when it is no longer the open one.
    void followTurnover() {
        struct stat named {};
        struct stat open {};
        const bool same = ::stat(path_.c_str(), &named) == 0 && file_.get() >= 0 && ::fstat(file_.get(), &open) == 0 &&
                          named.st_dev == open.st_dev && named.st_ino == open.st_ino;
        if (!same) file_.reset(openPrivate(path_));
    }

    void turnOver() {
        std::filesystem::path older = path_;
        older += ".1";
        if (::rename(path_.c_str(), older.c_str()) == 0) {
            file_.reset(openPrivate(path_));
        } else {
            // A file that cannot be renamed is emptied instead: the bound holds.
            [[maybe_unused]] const int emptied = ::ftruncate(file_.get(), 0);
        }
    }

    std::filesystem::path path_;
    std::uintmax_t limit_;
    Descriptor lock_;
    Descriptor file_;
};

// An unset variable gives an empty path, which is not absolute either, so the caller needs no
// separate test.
std::filesystem::path environmentFolder(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

std::filesystem::path defaultLogFile() {
    const std::filesystem::path state = environmentFolder("XDG_STATE_HOME");
    if (state.is_absolute()) return state / "orchard" / "orchard.log";
    const std::filesystem::path home = environmentFolder("HOME");
    if (home.empty()) return {};
    return home / ".local" / "state" / "orchard" / "orchard.log";
}

void logToFile(const std::filesystem::path& file, std::uintmax_t limitBytes) {
    // Shared because a std::function must be copyable and RotatingFile is not. The file is opened
    // before the writer is replaced, so a throw leaves the earlier log file in use.
    auto writer = std::make_shared<RotatingFile>(file, limitBytes);
    setLogWriter([writer](std::string_view line, LogLevel level) { writer->write(line, level); });
}

// Removing the writer releases the RotatingFile, and with it the file is closed.
void stopLogFile() { setLogWriter({}); }

}  // namespace orchard::platform
