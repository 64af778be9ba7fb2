#pragma once
// Replacing a file so that a crash or a full disk never leaves it half-written:
// the new content goes to a temporary file in the same folder, is flushed to
// storage, and is then renamed over the old file.

#include <filesystem>
#include <functional>
#include <string_view>

namespace orchard::platform {

/// Replaces `path` with `content` atomically. The folder must exist.
/// Temporary files are named `<file name>.tmp-XXXXXX`; leftovers of that pattern
/// from a writer that was killed are removed first, so one file has at most one
/// leftover at a time. Only one process may write a given file at a time.
/// @throws std::system_error when any step fails; the old file is then untouched
/// and the temporary file is removed.
void writeFileAtomically(const std::filesystem::path& path, std::string_view content);

/// Called with the file's path after every writeFileAtomically that succeeded,
/// on the writing thread. Where files live in memory and are copied to storage
/// afterwards (the browser build's data folder in IndexedDB), the hook starts that
/// copy, so that every completed write survives a reload of the page. Empty by
/// default; an empty function removes the hook. A hook that throws makes the
/// write throw, after the file has been replaced.
using AfterWriteHook = std::function<void(const std::filesystem::path&)>;
void setAfterWriteHook(AfterWriteHook hook);

}  // namespace orchard::platform
