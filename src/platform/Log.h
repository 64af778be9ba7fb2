#pragma once
// The application log: one line per event, handed to every attached sink (so
// tests can read what the game reported), to the log file once the app has
// opened one (LogFile.h), and to stderr: warnings always, the other lines only
// while the terminal is verbose (the default; the app turns it off unless
// asked for --verbose, so a player's terminal stays quiet).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orchard::platform {

/// How much a line matters: a warning (something failed or a file is damaged)
/// reaches the terminal also when it is not verbose.
enum class LogLevel { Info, Warning };

/// Writes one line at `level` to the application log. The line must not
/// contain secrets: players attach the log to bug reports. Thread-safe.
void logLine(std::string_view line, LogLevel level = LogLevel::Info);

/// Writes one warning line (logLine at LogLevel::Warning).
void logWarning(std::string_view line);

/// Silences stderr output entirely, warnings too (sinks and the log file still
/// receive every line); used by benchmarks.
void setLogToStderr(bool enabled);

/// Whether informational lines reach stderr too (true at start). Warnings
/// reach it either way, unless setLogToStderr(false).
void setVerboseTerminal(bool verbose);

/// A destination of every line besides the terminal and the sinks (the log
/// file). Called under the log's lock, so it needs no lock of its own and
/// must not log.
using LogWriter = std::function<void(std::string_view line, LogLevel level)>;

/// Replaces the one extra writer; an empty one removes it. Used by logToFile.
void setLogWriter(LogWriter writer);

/// Collects every log line written while it lives. Not thread-safe with
/// respect to other captures; the game logs from its one frame loop.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Lines captured so far, oldest first, without their level.
    const std::vector<std::string>& lines() const { return lines_; }
    /// True when some captured line contains `text`.
    bool contains(std::string_view text) const;

private:
    std::vector<std::string> lines_;
};

}  // namespace orchard::platform
