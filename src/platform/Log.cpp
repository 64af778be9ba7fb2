/*
 * Passes each log line to stderr, then to the extra writer, then to the live captures, all on the
 * calling thread. One mutex guards the settings and is held for the whole delivery, so lines from
 * several threads never mix.
 */
#include "platform/Log.h"

#include <algorithm>
#include <iostream>
#include <mutex>

namespace orchard::platform {
namespace {

struct LogState {
    std::mutex mutex;
    bool toStderr = true;
    bool verbose = true;
    LogWriter writer;
    std::vector<std::vector<std::string>*> sinks;
};

// Built on first use, so logging also works while other static objects are being initialised.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void logLine(std::string_view line, LogLevel level) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.toStderr && (s.verbose || level == LogLevel::Warning)) std::cerr << line << '\n';
    if (s.writer) s.writer(line, level);
    for (auto* sink : s.sinks) sink->emplace_back(line);
}

void logWarning(std::string_view line) { logLine(line, LogLevel::Warning); }

void setLogToStderr(bool enabled) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

void setVerboseTerminal(bool verbose) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.verbose = verbose;
}

void setLogWriter(LogWriter writer) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // The earlier writer is destroyed under the lock, so no line can be on its way through it.
    s.writer = std::move(writer);
}

LogCapture::LogCapture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // The log keeps a bare pointer to `lines_`, so the destructor must take it out again.
    s.sinks.push_back(&lines_);
}

LogCapture::~LogCapture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), &lines_), s.sinks.end());
}

bool LogCapture::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace orchard::platform
