#pragma once
// The last good content of a saved file, kept beside it ("FILE.previous") by
// every write, so that a file found damaged can be restored from it instead
// of starting anew.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orchard::platform {

/// Whether the content of a saved file can be used.
using ContentCheck = std::function<bool(std::string_view content)>;

/// "FILE.previous" beside `file`.
std::filesystem::path previousCopyOf(const std::filesystem::path& file);

/// Replaces `file` with `content` atomically (writeFileAtomically). What
/// `file` held is first written to previousCopyOf(file) when `isGood` accepts
/// it; a missing, unreadable or damaged file leaves that copy as it is, so it
/// always holds the last good content but one.
/// @throws std::system_error when the copy or the file cannot be written;
///         `file` is then untouched.
void writeKeepingPrevious(const std::filesystem::path& file, std::string_view content, const ContentCheck& isGood);

/// The whole content of the regular file `file`; none when it is missing or cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

}  // namespace orchard::platform
