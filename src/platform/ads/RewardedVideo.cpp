/*
 * Requests a rewarded video, opens it full screen once loaded, and forwards its started and
 * rewarded events to optional callbacks.
 */
#include "platform/ads/RewardedVideo.h"

#include "platform/ads/AdNetwork.h"

namespace orchard::platform::ads {

RewardedVideo::RewardedVideo(AdNetwork& network) : AdObject(network, AdFormat::RewardedVideo) {}

void RewardedVideo::load(const AdRequest&, const std::string& adUnitId) { requestLoad(adUnitId); }

void RewardedVideo::show() {
    // Both checks come before markShown, so a refused call leaves the loaded ad unmarked.
    if (!isLoaded() || network().fullScreen().isOpen()) return;
    markShown();
    network().fullScreen().open(shared_from_this());
}

void RewardedVideo::deliverOther(const AdEvent& event) {
    if (event.kind == AdEventKind::Started && onStarted) onStarted();
    if (event.kind == AdEventKind::Rewarded && onRewarded) onRewarded(event.reward);
}

}  // namespace orchard::platform::ads
