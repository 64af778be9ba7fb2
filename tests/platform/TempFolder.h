#pragma once
// Test helpers for real files: a fresh folder per test, file reading, and a
// file name that leaves no room for the atomic write's temporary file.

#include <filesystem>
#include <string>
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
    /// File names in the folder, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path path_;
};

/// The whole content of `file`.
std::string readFile(const std::filesystem::path& file);
/// Creates or replaces `file` with `content` directly, for setting up fixtures.
void writeFile(const std::filesystem::path& file, const std::string& content);
/// A file name of 250 characters: the file itself can be made, but the
/// temporary file of an atomic write beside it (the name and a suffix of 11)
/// is longer than a file name may be, so the write fails for every user, root too.
std::string nameWithNoRoomForATemporaryFile();

}  // namespace orchard::platform::test
