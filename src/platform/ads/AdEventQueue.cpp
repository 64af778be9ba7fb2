/*
 * Passes ad events between threads under one mutex; takeAll swaps vectors, so its caller handles
 * events without the lock.
 */
#include "platform/ads/AdEventQueue.h"

namespace orchard::platform::ads {

void AdEventQueue::push(AdEvent event) {
    std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(event));
}

std::vector<AdEvent> AdEventQueue::takeAll() {
    std::vector<AdEvent> taken;
    std::lock_guard lock(mutex_);
    taken.swap(waiting_);
    return taken;
}

}  // namespace orchard::platform::ads
