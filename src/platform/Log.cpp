#include "platform/Log.h"

#include <algorithm>
#include <iostream>
#include <mutex>

namespace orchard::platform {
namespace {

struct LogState {
    std::mutex mutex;
    bool toStderr = true;
    std::vector<std::vector<std::string>*> sinks;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void logLine(std::string_view line) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.toStderr) std::cerr << line << '\n';
    for (auto* sink : s.sinks) sink->emplace_back(line);
}

void setLogToStderr(bool enabled) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

LogCapture::LogCapture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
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
