/*
 * Common part of the ad objects: sends load requests to the network under the object's id, and
 * turns the events that come back into state changes and calls to the matching handler, if one is
 * set.
 */
#include "platform/ads/AdObject.h"

#include "platform/ads/AdNetwork.h"

namespace orchard::platform::ads {

AdObject::AdObject(AdNetwork& network, AdFormat format)
    : network_(&network), format_(format), id_(network.nextObjectId()) {}

void AdObject::requestLoad(const std::string& unit) { network_->queueLoad(id_, format_, unit); }

void AdObject::deliver(const AdEvent& event) {
    switch (event.kind) {
    case AdEventKind::Loaded:
        // The state is set before whenLoaded and onLoaded run, so a handler already sees the ad as
        // loaded.
        loaded_ = true;
        creative_ = event.creative;
        whenLoaded();
        if (onLoaded) onLoaded();
        return;
    case AdEventKind::FailedToLoad:
        if (onFailedToLoad) onFailedToLoad(event.message);
        return;
    case AdEventKind::Opening:
        if (onOpening) onOpening();
        return;
    case AdEventKind::Closed:
        if (onClosed) onClosed();
        return;
    case AdEventKind::LeftApplication:
        if (onLeavingApplication) onLeavingApplication();
        return;
    case AdEventKind::Started:
    case AdEventKind::Rewarded:
        deliverOther(event);
        return;
    }
}

}  // namespace orchard::platform::ads
