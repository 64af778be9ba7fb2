/*
 * Paces frames against a running schedule of due times.
 */
#include "launch/FramePacer.h"

#include <thread>

namespace orchard::launch {

FramePacer::FramePacer(float frameSeconds)
    : frame_(
          std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(frameSeconds))),
      next_(std::chrono::steady_clock::now()) {}

void FramePacer::waitForNextFrame() {
    // Steps from the last due time, not from now, so waits shorten until lateness is made up.
    next_ += frame_;
    std::this_thread::sleep_until(next_);
}

}  // namespace orchard::launch
