#include "frontend_sdl/FramePacing.h"

#include <algorithm>

namespace orchard::sdl {

PacingClock::duration restAfterFrame(const PacingState& state) {
    if (state.hidden) return kHiddenPause;
    const double hertz = state.refreshHz > 0 ? state.refreshHz : kUnknownRefreshHz;
    const auto period = std::chrono::duration_cast<PacingClock::duration>(std::chrono::duration<double>(1.0 / hertz));
    const PacingClock::duration paced = period - kPaceHeadroom;
    // A start after `now` is a caller's slip, not a reason to rest longer than a period.
    const PacingClock::duration spent = std::max(state.now - state.frameStart, PacingClock::duration::zero());
    return spent >= paced ? PacingClock::duration::zero() : paced - spent;
}

}  // namespace orchard::sdl
