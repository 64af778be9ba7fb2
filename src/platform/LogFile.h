#pragma once
// The log file: every line of the application log appended to one file in the
// user's state folder, kept to a bounded size by turning it over to "FILE.1".
// The file is the player's own (0600 in a 0700 folder, never opened through a
// symlink), and copies of the game on different data folders may share it.

#include <cstdint>
#include <filesystem>

namespace orchard::platform {

/// The log file's usual place: $XDG_STATE_HOME/orchard/orchard.log, else
/// $HOME/.local/state/orchard/orchard.log (an empty or relative
/// $XDG_STATE_HOME counts as unset, as the XDG base directory rules say).
/// Empty when neither variable gives a place.
std::filesystem::path defaultLogFile();

/// A mebibyte: where the log file is turned over unless told otherwise.
inline constexpr std::uintmax_t kLogFileLimit = 1024 * 1024;

/// From now on every log line is also appended to `file` (its folders made
/// 0700 when missing; the file 0600), with the time (UTC) and, for warnings,
/// "warning:" before it. When a line would take the file past `limitBytes`,
/// the file is first renamed to "FILE.1" (replacing an older one) and started
/// anew, so the two together stay within about twice the limit. Each line is
/// written under a lock on "FILE.lock", and a writer whose file another
/// process turned over reopens the new one, so processes sharing the file lose
/// no line to a turnover. Replaces an earlier log file. Thread-safe with logLine.
/// @throws std::system_error naming the file when it cannot be opened, is a
///         symlink or not a plain file (nothing changes then).
void logToFile(const std::filesystem::path& file, std::uintmax_t limitBytes = kLogFileLimit);

/// Closes the log file; later lines go to the terminal and the sinks only.
void stopLogFile();

}  // namespace orchard::platform
