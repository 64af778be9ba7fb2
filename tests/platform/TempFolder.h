#pragma once
// Test helpers for real files: a fresh folder per test, file reading, and
// permission handling that root ignores.

#include <filesystem>
#include <string>
#include <vector>

namespace orchard::platform::test {

/// A new empty folder under the system temporary folder, removed with its content
/// (permissions restored first) when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /// File names in the folder, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path path_;
};

/// The whole content of `file`.
std::string readFile(const std::filesystem::path& file);
/// Creates or replaces `file` with `content` directly, for setting up fixtures.
void writeFile(const std::filesystem::path& file, const std::string& content);
/// True when the process ignores file permissions, so read-only cases cannot fail.
bool ignoresPermissions();

}  // namespace orchard::platform::test
