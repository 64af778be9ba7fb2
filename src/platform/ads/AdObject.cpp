#include "platform/ads/AdObject.h"

#include "platform/ads/AdNetwork.h"

namespace orchard::platform::ads {

AdObject::AdObject(AdNetwork& network, AdFormat format)
    : network_(&network), format_(format), id_(network.nextObjectId()) {}

void AdObject::requestLoad(const std::string& unit) { network_->queueLoad(id_, format_, unit); }

void AdObject::deliver(const AdEvent& event) {
    switch (event.kind) {
    case AdEventKind::Loaded:
        loaded_ = true;
        creative_ = event.creative;
        whenLoaded();
        if (OnAdLoaded) OnAdLoaded();
        return;
    case AdEventKind::FailedToLoad:
        if (OnAdFailedToLoad) OnAdFailedToLoad(event.message);
        return;
    case AdEventKind::Opening:
        if (OnAdOpening) OnAdOpening();
        return;
    case AdEventKind::Closed:
        if (OnAdClosed) OnAdClosed();
        return;
    case AdEventKind::LeftApplication:
        if (OnAdLeavingApplication) OnAdLeavingApplication();
        return;
    case AdEventKind::Started:
    case AdEventKind::Rewarded:
        deliverOther(event);
        return;
    }
}

}  // namespace orchard::platform::ads
