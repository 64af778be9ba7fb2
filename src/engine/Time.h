#pragma once
// Game time: the frame's duration, the time since the engine started and the
// frame count. Advanced once per frame by the engine, at the start of the frame.

#include <cstdint>

namespace orchard::engine {

class Time {
public:
    /// Duration of the physics step in seconds; physics runs on this fixed step.
    static constexpr float kFixedDeltaTime = 0.02f;
    /// Longest frame duration taken into account; a longer pause (a debugger,
    /// a stalled window) counts as this much, so physics never has to catch up
    /// on seconds at once.
    static constexpr float kMaximumDeltaTime = 0.25f;
    /// A wait or timed removal is due when its time is at most this far ahead:
    /// single-precision frame times that add up to a wait in decimal seconds
    /// (0.02 × 7 = 0.14) would otherwise come out a hair short and cost a frame.
    static constexpr double kDueTolerance = 1e-6;
    /// True when `dueTime` has come at `now`.
    static bool isDue(double dueTime, double now) { return dueTime <= now + kDueTolerance; }

    /// Duration of the current frame in seconds (game time).
    float deltaTime() const { return deltaTime_; }
    /// Seconds of game time since the engine started, up to the current frame.
    float time() const { return static_cast<float>(time_); }
    /// The same in double precision, for comparing wake times.
    double preciseTime() const { return time_; }
    /// Number of frames begun so far; 1 during the first frame.
    std::uint64_t frameCount() const { return frameCount_; }

    /// Starts a new frame lasting `deltaSeconds` (clamped to 0..kMaximumDeltaTime).
    void beginFrame(float deltaSeconds);

private:
    float deltaTime_ = 0.0f;
    double time_ = 0.0;
    std::uint64_t frameCount_ = 0;
};

}  // namespace orchard::engine
