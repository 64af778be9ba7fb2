#pragma once
// The one hand-over of ad events from the network's worker thread (or any
// other thread) to the frame loop.

#include <mutex>
#include <vector>

#include "platform/ads/AdEvent.h"

namespace orchard::platform::ads {

/// Many producers, one consumer. Events pushed by one thread are taken in the
/// order that thread pushed them; none is lost or duplicated.
class AdEventQueue {
public:
    /// Appends `event`. Safe from any thread.
    void push(AdEvent event);
    /// Every event waiting, oldest first; the queue is left empty. Meant for
    /// the frame thread; costs one lock when nothing waits.
    std::vector<AdEvent> takeAll();

private:
    std::mutex mutex_;
    std::vector<AdEvent> waiting_;
};

}  // namespace orchard::platform::ads
