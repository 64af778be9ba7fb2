#pragma once
// What an ad object reports: loaded, failed to load (with the network's
// message), opening, started (rewarded video), rewarded (type and amount),
// closed, leaving the application.

#include <cstdint>
#include <string>

namespace orchard::platform::ads {

/// The reward a rewarded video reports, as the network reports it.
struct Reward {
    std::string type;
    double amount = 0;
};

enum class AdEventKind { Loaded, FailedToLoad, Opening, Started, Rewarded, Closed, LeftApplication };

/// One event, addressed to the ad object whose id is `target`. Made on any
/// thread; handled on the frame loop.
struct AdEvent {
    std::uint64_t target = 0;
    AdEventKind kind = AdEventKind::Loaded;
    /// Why a load failed (FailedToLoad only).
    std::string message;
    /// Rewarded only.
    Reward reward;
    /// Loaded only: the creative the ad will show.
    std::string creative;
};

}  // namespace orchard::platform::ads
