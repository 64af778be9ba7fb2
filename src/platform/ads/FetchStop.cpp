/*
 * Sets a flag that a running fetch polls, then calls the wake-up that a Waking has registered, if
 * there is one.
 */
#include "platform/ads/FetchStop.h"

namespace orchard::platform::ads {

void FetchStop::stop() {
    // Stored before the wake-up, so that the woken thread finds it set.
    stopped_.store(true);
    std::lock_guard lock(mutex_);
    if (wake_) wake_();
}

FetchStop::Waking::Waking(FetchStop& stop, std::function<void()> wake) : stop_(stop) {
    std::lock_guard lock(stop_.mutex_);
    stop_.wake_ = std::move(wake);
}

FetchStop::Waking::~Waking() {
    // Waits for a wake-up in progress, so none runs after this returns.
    std::lock_guard lock(stop_.mutex_);
    stop_.wake_ = nullptr;
}

}  // namespace orchard::platform::ads
