#pragma once
// A data folder that lives only as long as one run: a replay's start data, a
// screenshot's game, a test's window.

#include <filesystem>
#include <string>

namespace orchard::launch {

/// A new, empty folder under the system's temporary folder (0700, made by
/// mkdtemp, so never one that was there before), removed with its content
/// when the object goes.
class ScratchDataFolder {
public:
    /// `prefix` starts the folder's name, so that a leftover says whose it was.
    /// @throws std::system_error when the folder cannot be made.
    explicit ScratchDataFolder(const std::string& prefix = "orchard-data");
    ~ScratchDataFolder();
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace orchard::launch
