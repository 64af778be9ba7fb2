#pragma once
// The application log: one line per event, written to stderr and handed to every
// attached sink, so tests can read what the game reported.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orchard::platform {

/// Writes one line to the application log (stderr and every attached sink).
/// The line must not contain secrets; the log is not protected.
void logLine(std::string_view line);

/// Silences stderr output (sinks still receive every line); used by benchmarks.
void setLogToStderr(bool enabled);

/// Collects every log line written while it lives. Not thread-safe with
/// respect to other captures; the game logs from its one frame loop.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Lines captured so far, oldest first.
    const std::vector<std::string>& lines() const { return lines_; }
    /// True when some captured line contains `text`.
    bool contains(std::string_view text) const;

private:
    std::vector<std::string> lines_;
};

}  // namespace orchard::platform
