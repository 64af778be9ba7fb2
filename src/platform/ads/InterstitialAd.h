#pragma once
// A full-screen ad for one ad unit, shown once: after show() it no longer counts
// as loaded, and a new object is made for the next one.

#include <string>

#include "platform/ads/AdObject.h"
#include "platform/ads/AdRequest.h"

namespace orchard::platform::ads {

class InterstitialAd : public AdObject {
public:
    /// Made by AdNetwork::createInterstitial.
    InterstitialAd(AdNetwork& network, std::string adUnitId);

    void load(const AdRequest& request);
    /// Covers the screen with the loaded ad (onOpening follows); does
    /// nothing when none is loaded or another full-screen ad is open, and
    /// logs and keeps the ad loaded when the network's cap holds it back.
    void show();
    const std::string& adUnitId() const { return adUnitId_; }

private:
    std::string adUnitId_;
};

}  // namespace orchard::platform::ads
