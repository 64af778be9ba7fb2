/*
 * Ties a rewarded video to the network: load requests the ad unit, show marks a loaded ad as shown
 * and opens it full screen, and deliverOther passes started and rewarded events to callbacks that
 * are set.
 */
#include "platform/ads/RewardBasedVideoAd.h"

#include "platform/ads/AdNetwork.h"

namespace orchard::platform::ads {

RewardBasedVideoAd::RewardBasedVideoAd(AdNetwork& network) : AdObject(network, AdFormat::RewardedVideo) {}

void RewardBasedVideoAd::load(const AdRequest&, const std::string& adUnitId) { requestLoad(adUnitId); }

void RewardBasedVideoAd::show() {
    if (!isLoaded() || network().fullScreen().isOpen()) return;
    markShown();
    network().fullScreen().open(shared_from_this());
}

void RewardBasedVideoAd::deliverOther(const AdEvent& event) {
    if (event.kind == AdEventKind::Started && onStarted) onStarted();
    if (event.kind == AdEventKind::Rewarded && onRewarded) onRewarded(event.reward);
}

}  // namespace orchard::platform::ads
