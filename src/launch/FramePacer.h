#pragma once
// Fixed-time frames held to the clock: a recorded or replayed game runs at the
// speed a player sees it, while each frame's game time stays the same.

#include <chrono>

namespace orchard::launch {

/// The frame time of every fixed-time run (recorded, replayed, counted, the
/// tools' and the tests' games): 1/60 s, as the front ends' displays refresh.
inline constexpr float kFrameTime = 1.0f / 60.0f;

/// Waits until the next frame of `frameSeconds` is due, counted from when the
/// pacer was made, so that a slow frame is made up by the next ones.
class FramePacer {
public:
    explicit FramePacer(float frameSeconds);
    /// Sleeps until the next frame is due.
    void waitForNextFrame();

private:
    std::chrono::steady_clock::duration frame_;
    std::chrono::steady_clock::time_point next_;
};

}  // namespace orchard::launch
