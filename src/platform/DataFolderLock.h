#pragma once
// One running copy of the game per data folder: two copies would each rewrite
// the whole preferences file from their own cache (and could spend one coin
// balance twice). Desktop only: an advisory lock (flock) on a file in the
// folder, which the kernel releases when the process ends, however it ends.
// The browser build keeps to one tab its own way and has no such lock.

#include <filesystem>
#include <stdexcept>

namespace orchard::platform {

/// Another process holds the lock of the data folder.
class DataFolderInUse : public std::runtime_error {
public:
    explicit DataFolderInUse(const std::filesystem::path& folder);
};

/// Holds the lock of one data folder for its lifetime.
class DataFolderLock {
public:
    /// The name of the lock file in the data folder.
    static constexpr const char* kFileName = "orchard.lock";

    /// Takes the lock of `folder` (which must exist) without waiting.
    /// @throws DataFolderInUse when another holder has it; std::system_error
    ///         when the lock file cannot be opened.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int descriptor_ = -1;
};

}  // namespace orchard::platform
