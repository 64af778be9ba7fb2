/*
 * Checks restAfterFrame against a table of refresh rates and frame times. The rest is what remains
 * of a refresh period after the time spent and a headroom of 500 µs, or a flat 100 ms while the
 * window is hidden.
 */
#include "frontend_sdl/FramePacing.h"

#include <gtest/gtest.h>

namespace orchard::sdl {
namespace {

using std::chrono::microseconds;

struct PacingCase {
    const char* what;
    double refreshHz;
    microseconds spent;  // from the frame's start to after its present
    bool hidden;
    microseconds rest;
};

TEST(FramePacing, RestsForWhatIsLeftOfARefreshPeriodAndLongWhileHidden) {
    // At 60 Hz a frame of 2000 µs rests 16667 - 2000 - 500 = 14167 µs. A period at 59 Hz is 16949
    // µs, so after 16683 only 266 are left, less than the headroom, and the rest is zero.
    const PacingCase cases[] = {
        {"a quick frame at 60 Hz rests the rest of 16.67 ms, less the headroom", 60, microseconds(2000), false,
         microseconds(16667 - 2000 - 500)},
        {"an unknown rate counts as 60 Hz", 0, microseconds(2000), false, microseconds(16667 - 2000 - 500)},
        {"a negative rate is unknown too", -75, microseconds(0), false, microseconds(16667 - 500)},
        {"a 144 Hz display paces faster", 144, microseconds(1000), false, microseconds(6944 - 1000 - 500)},
        {"a present that waited for the display needs no rest", 60, microseconds(16650), false, microseconds(0)},
        {"a display slightly faster than its rounded rate is not slowed", 59, microseconds(16683), false,
         microseconds(0)},
        {"a slow frame needs no rest", 60, microseconds(40000), false, microseconds(0)},
        {"a start after now rests one period, not more", 60, microseconds(-5000), false, microseconds(16667 - 500)},
        {"hidden: no frames, a long rest", 60, microseconds(0), true, microseconds(100000)},
        {"hidden whatever the frame took", 0, microseconds(40000), true, microseconds(100000)},
    };
    // A fixed start keeps the real clock out of the test and leaves room for the case whose now
    // lies 5000 µs before it.
    const PacingClock::time_point start{std::chrono::seconds(1000)};
    for (const PacingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PacingClock::duration rest =
            restAfterFrame({.refreshHz = c.refreshHz, .frameStart = start, .now = start + c.spent, .hidden = c.hidden});
        // Periods are whole nanoseconds; a microsecond covers their rounding.
        EXPECT_NEAR(static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(rest).count()),
                    static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(c.rest).count()), 1000.0);
    }
}

}  // namespace
}  // namespace orchard::sdl
