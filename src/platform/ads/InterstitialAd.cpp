/*
 * Passes a loaded interstitial to the network's shared full-screen view, provided the view is free
 * and the pacing allows it. A refused show() changes no state, so the same ad can be tried again
 * later.
 */
#include "platform/ads/InterstitialAd.h"

#include <cmath>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/Log.h"

namespace orchard::platform::ads {

InterstitialAd::InterstitialAd(AdNetwork& network, std::string adUnitId)
    : AdObject(network, AdFormat::Interstitial), adUnitId_(std::move(adUnitId)) {}

void InterstitialAd::load(const AdRequest&) { requestLoad(adUnitId_); }

void InterstitialAd::show() {
    if (!isLoaded() || network().fullScreen().isOpen()) return;
    InterstitialPacing& pacing = network().interstitialPacing();
    if (!pacing.allows()) {
        // The wait is rounded up, so 0.2 s left reads as "1 s to go" and not 0.
        logLine("interstitial held back: at most one every " + std::to_string(std::lround(pacing.spacing())) +
                " s of play, " + std::to_string(std::lround(std::ceil(pacing.secondsToNext()))) + " s to go");
        return;
    }
    // Restarts the spacing only now that the ad really opens.
    pacing.opened();
    markShown();
    // The view takes shared ownership, so this object must already be held by a shared_ptr.
    network().fullScreen().open(shared_from_this());
}

}  // namespace orchard::platform::ads
