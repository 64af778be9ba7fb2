#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>
#include <system_error>

namespace orchard::platform {
namespace {

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& p) {
    throw std::system_error(errno, std::generic_category(), what + " " + p.string());
}

AfterWriteHook& afterWriteHook() {
    static AfterWriteHook hook;
    return hook;
}

// Closes and removes the temporary file unless the rename succeeded.
struct TempFile {
    std::filesystem::path path;
    int fd = -1;
    bool committed = false;
    ~TempFile() {
        if (fd >= 0) ::close(fd);
        if (!committed) ::unlink(path.c_str());
    }
};

constexpr std::string_view kTempInfix = ".tmp-";
// mkstemp replaces the six X of its pattern with letters and digits.
constexpr std::size_t kTempSuffixLength = 6;

bool isTemporaryOf(const std::string& candidate, const std::string& fileName) {
    if (candidate.size() != fileName.size() + kTempInfix.size() + kTempSuffixLength ||
        !candidate.starts_with(fileName) || candidate.compare(fileName.size(), kTempInfix.size(), kTempInfix) != 0) {
        return false;
    }
    return std::all_of(candidate.end() - kTempSuffixLength, candidate.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// A writer killed between creating its temporary file and the rename leaves
// that file behind; the next write of the same file removes it, so they never
// pile up. Best effort: a folder that cannot be listed only keeps its leftovers.
void removeStaleTemporaries(const std::filesystem::path& path) {
    const std::string fileName = path.filename().string();
    const std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
    std::error_code ec;
    std::filesystem::directory_iterator entries(dir, ec);
    for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
        std::error_code typeUnknown;
        if (isTemporaryOf(entries->path().filename().string(), fileName) && entries->is_regular_file(typeUnknown)) {
            ::unlink(entries->path().c_str());
        }
    }
}

}  // namespace

void writeFileAtomically(const std::filesystem::path& path, std::string_view content) {
    removeStaleTemporaries(path);
    std::string pattern = path.string() + std::string(kTempInfix) + std::string(kTempSuffixLength, 'X');
    TempFile tmp;
    tmp.fd = ::mkstemp(pattern.data());
    if (tmp.fd < 0) fail("cannot create temporary file for", path);
    tmp.path = pattern;

    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(tmp.fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail("cannot write", tmp.path);
        data += n;
        left -= static_cast<size_t>(n);
    }
    if (::fchmod(tmp.fd, 0644) != 0) fail("cannot set permissions of", tmp.path);
    if (::fsync(tmp.fd) != 0) fail("cannot flush", tmp.path);
    if (::close(tmp.fd) != 0) {
        tmp.fd = -1;
        fail("cannot close", tmp.path);
    }
    tmp.fd = -1;
    if (::rename(tmp.path.c_str(), path.c_str()) != 0) fail("cannot rename over", path);
    tmp.committed = true;

    // Make the rename itself durable; a failure here leaves a complete file either way.
    std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    if (const AfterWriteHook& hook = afterWriteHook()) hook(path);
}

void setAfterWriteHook(AfterWriteHook hook) { afterWriteHook() = std::move(hook); }

}  // namespace orchard::platform
