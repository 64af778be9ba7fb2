#pragma once
// One line on the terminal that says how far a headless replay has come: a
// replay of hours of game time runs for minutes, and a silent one looks hung.

#include <chrono>
#include <ostream>
#include <string>

namespace orchard::replay {

/// Replays at most this many frames of game time (5 s) run without a progress line.
inline constexpr long kQuietReplayFrames = 5 * 60;

class ReplayProgress {
public:
    /// Shows progress on `terminal` through frame `lastFrame` of the file,
    /// when `shown` (the stream is a terminal) and the replay is longer than
    /// kQuietReplayFrames; else stays silent.
    ReplayProgress(std::ostream& terminal, bool shown, long lastFrame);
    /// Ends the line.
    ~ReplayProgress();
    ReplayProgress(const ReplayProgress&) = delete;
    ReplayProgress& operator=(const ReplayProgress&) = delete;

    /// Called after each frame run: rewrites the line a few times a second.
    void frameRun();

    /// The line's text after `frame` of `lastFrame` frames, without '\r'.
    static std::string text(long frame, long lastFrame);

private:
    std::ostream& terminal_;
    bool shown_;
    long lastFrame_;
    long frame_ = 0;
    bool written_ = false;
    std::chrono::steady_clock::time_point nextWrite_;
};

}  // namespace orchard::replay
