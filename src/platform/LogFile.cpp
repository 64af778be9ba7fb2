/*
 * Appends log lines to a file and starts a new one when the size limit is reached. logToFile wraps
 * a RotatingFile in a writer and hands it to the log, which from then on calls write for each
 * line. RotatingFile has no lock of its own and relies on the log's. It counts the bytes it writes
 * instead of asking the file system each time.
 */
#include "platform/LogFile.h"

#include "platform/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <system_error>

namespace orchard::platform {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

FileHandle openForAppending(const std::filesystem::path& file) {
    // A failure here is left to fopen, whose error names the file. A bare file name, with no
    // parent folder to make, also passes this way.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    FileHandle handle(std::fopen(file.c_str(), "a"));
    if (!handle) throw std::system_error(errno, std::generic_category(), "cannot write the log file " + file.string());
    return handle;
}

std::string timeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return std::string(text, length);
}

/// The open log file and its size, turned over to "FILE.1" at the limit.
class RotatingFile {
public:
    RotatingFile(std::filesystem::path file, std::uintmax_t limit)
        : path_(std::move(file)), limit_(limit), handle_(openForAppending(path_)) {
        std::error_code error;
        // Appending continues a file from earlier runs, so its present size counts towards the
        // limit.
        const std::uintmax_t size = std::filesystem::file_size(path_, error);
        size_ = error ? 0 : size;
    }

    void write(std::string_view line, LogLevel level) {
        std::string text = timeNow() + (level == LogLevel::Warning ? " warning: " : " ");
        text.append(line);
        text += '\n';
        // With a limit of 100 and 80 bytes written, a text of 20 still fits and one of 21 turns
        // the file over. An empty file takes even a text longer than the limit, as turning over
        // would gain nothing.
        if (size_ > 0 && size_ + text.size() > limit_) turnOver();
        // Reopening in turnOver can fail; the line is then dropped.
        if (!handle_) return;
        if (std::fwrite(text.data(), 1, text.size(), handle_.get()) == text.size()) size_ += text.size();
        // Each line reaches the disk at once, so a crash loses none of it.
        std::fflush(handle_.get());
    }

private:
    void turnOver() {
        handle_.reset();
        std::filesystem::path older = path_;
        older += ".1";
        std::error_code error;
        std::filesystem::rename(path_, older, error);
        // A file that cannot be renamed is emptied instead: the bound holds.
        handle_.reset(std::fopen(path_.c_str(), error ? "w" : "a"));
        size_ = 0;
    }

    // Must be declared before `handle_`, which is opened from it during construction.
    std::filesystem::path path_;
    std::uintmax_t limit_;
    FileHandle handle_;
    std::uintmax_t size_ = 0;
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
