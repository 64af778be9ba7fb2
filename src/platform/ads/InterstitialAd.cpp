#include "platform/ads/InterstitialAd.h"

#include "platform/ads/AdNetwork.h"

namespace orchard::platform::ads {

InterstitialAd::InterstitialAd(AdNetwork& network, std::string adUnitId)
    : AdObject(network, AdFormat::Interstitial), adUnitId_(std::move(adUnitId)) {}

void InterstitialAd::LoadAd(const AdRequest&) { requestLoad(adUnitId_); }

void InterstitialAd::Show() {
    if (!IsLoaded() || network().fullScreen().isOpen()) return;
    markShown();
    network().fullScreen().open(shared_from_this());
}

}  // namespace orchard::platform::ads
