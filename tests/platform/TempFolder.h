#pragma once
// Test helpers for real files: a fresh folder per test, file reading, and a
// file name that leaves no room for the atomic write's temporary file.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orchard::platform::test {

/// A new empty folder under the system temporary folder, removed with its content
/// when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /// `name` inside the folder, as the string a file path field takes.
    std::string file(std::string_view name) const { return (path_ / name).string(); }
    /// File names in the folder, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path path_;
};

/// The whole content of `file`; empty when it cannot be read.
std::string readFile(const std::filesystem::path& file);
/// Creates or replaces `file` with `content` directly, for setting up fixtures.
void writeFile(const std::filesystem::path& file, std::string_view content);
/// A file name of 250 characters: the file itself can be made, but the
/// temporary file of an atomic write beside it (the name and a suffix of 11)
/// is longer than a file name may be, so the write fails for every user, root too.
std::string nameWithNoRoomForATemporaryFile();

}  // namespace orchard::platform::test
