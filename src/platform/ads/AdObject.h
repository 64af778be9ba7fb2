#pragma once
// What banner views, interstitials and the rewarded-video object share: an id
// the network's events are addressed by, the ad unit, the load state, and the
// handlers of the events every format has. Handlers run on the frame loop only
// (from AdNetwork::dispatchEvents), never on the network's worker.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/HouseInventory.h"

namespace orchard::platform::ads {

class AdNetwork;

class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    // --- Handlers, attached by assignment; empty ones are skipped ---

    std::function<void()> onLoaded;
    /// Gets the network's reason.
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void()> onClosed;
    std::function<void()> onLeavingApplication;

    std::uint64_t id() const { return id_; }
    AdFormat format() const { return format_; }
    /// A load has finished with an ad that has not been shown yet.
    bool isLoaded() const { return loaded_; }
    /// The sprite of the last ad loaded; empty before the first.
    const std::string& creative() const { return creative_; }

    /// Called by the network on the frame loop: updates the state, then runs
    /// the matching handler.
    void deliver(const AdEvent& event);

protected:
    AdObject(AdNetwork& network, AdFormat format);
    AdNetwork& network() const { return *network_; }
    /// Asks the network's worker to load an ad of `unit` for this object.
    void requestLoad(const std::string& unit);
    /// The ad has been put on screen: it no longer counts as loaded.
    void markShown() { loaded_ = false; }
    /// State changes of a subclass on a successful load, before onLoaded.
    virtual void whenLoaded() {}
    /// Events beyond the five above (the rewarded video's).
    virtual void deliverOther(const AdEvent&) {}

private:
    AdNetwork* network_;
    AdFormat format_;
    std::uint64_t id_;
    bool loaded_ = false;
    std::string creative_;
};

}  // namespace orchard::platform::ads
