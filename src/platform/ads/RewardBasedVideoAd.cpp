#include "platform/ads/RewardBasedVideoAd.h"

#include "platform/ads/AdNetwork.h"

namespace orchard::platform::ads {

RewardBasedVideoAd::RewardBasedVideoAd(AdNetwork& network) : AdObject(network, AdFormat::RewardedVideo) {}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& adUnitId) { requestLoad(adUnitId); }

void RewardBasedVideoAd::Show() {
    if (!IsLoaded() || network().fullScreen().isOpen()) return;
    markShown();
    network().fullScreen().open(shared_from_this());
}

void RewardBasedVideoAd::deliverOther(const AdEvent& event) {
    if (event.kind == AdEventKind::Started && OnAdStarted) OnAdStarted();
    if (event.kind == AdEventKind::Rewarded && OnAdRewarded) OnAdRewarded(event.reward);
}

}  // namespace orchard::platform::ads
