#pragma once
// How long the frame loop rests between frames. A driver whose present does not
// wait for the display (software rendering, a virtual display) would otherwise
// let the loop run flat out; a hidden or minimised window needs no frames at all.
// Pure, so the decision is tested without a clock.

#include <chrono>

namespace orchard::sdl {

/// The refresh rate assumed when the display does not tell one.
inline constexpr double kUnknownRefreshHz = 60;
/// How long a hidden window waits for events before it looks again.
inline constexpr std::chrono::milliseconds kHiddenPause{100};
/// The pace runs this much ahead of the display, so that a present that does
/// wait for the display (whose rate SDL reports rounded to whole hertz) is
/// never made to miss a refresh by our rest on top of it.
inline constexpr std::chrono::microseconds kPaceHeadroom{500};

using PacingClock = std::chrono::steady_clock;

/// What the loop knows when a frame has been presented.
struct PacingState {
    /// The display's refresh rate in hertz; 0 or less when unknown.
    double refreshHz = 0;
    /// When the frame began (before its events were read).
    PacingClock::time_point frameStart;
    /// Now, after its present.
    PacingClock::time_point now;
    /// The window is hidden or minimised: nothing is drawn.
    bool hidden = false;
};

/// The time to rest before the next frame: what is left of one refresh period
/// (less kPaceHeadroom) since `frameStart`, zero when the frame took that long
/// already (a present that waits for the display ends there), and kHiddenPause
/// while hidden.
PacingClock::duration restAfterFrame(const PacingState& state);

}  // namespace orchard::sdl
