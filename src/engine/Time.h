#pragma once
// Game time: the frame's duration, the time since the engine started and the
// frame count. Advanced once per frame by the engine, at the start of the frame.
// Game time stands still in a frame held by an overlay that covers the screen
// (as a phone app is paused while something covers it): the frame still runs,
// with a duration of 0.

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

    /// Duration of the current frame in seconds (game time); 0 in a held frame.
    float deltaTime() const { return deltaTime_; }
    /// Duration of the current frame on the wall clock (clamped like
    /// deltaTime), held or not: for what keeps time above the game, the overlays.
    float frameDuration() const { return frameDuration_; }
    /// The current frame is held: game time does not advance in it.
    bool held() const { return held_; }
    /// Seconds of game time since the engine started, up to the current frame.
    float time() const { return static_cast<float>(time_); }
    /// The same in double precision, for comparing wake times.
    double preciseTime() const { return time_; }
    /// Number of frames begun so far; 1 during the first frame.
    std::uint64_t frameCount() const { return frameCount_; }

    /// Starts a new frame lasting `deltaSeconds` (clamped to 0..kMaximumDeltaTime).
    /// With `held`, game time stands still for this frame (deltaTime() is 0,
    /// time() keeps its value, waits and timed removals do not come nearer).
    void beginFrame(float deltaSeconds, bool held = false);

private:
    float deltaTime_ = 0.0f;
    float frameDuration_ = 0.0f;
    bool held_ = false;
    double time_ = 0.0;
    std::uint64_t frameCount_ = 0;
};

}  // namespace orchard::engine
