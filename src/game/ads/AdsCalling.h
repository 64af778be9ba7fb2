#pragma once
// For scene controls: asks the advertising object "Ads", by message, to show
// an interstitial.

#include "engine/Component.h"
#include "engine/FieldList.h"

namespace orchard::game {

class AdsCalling : public engine::Component {
public:
    static void describe(engine::FieldList<AdsCalling>& fields) {
        fields.action("callInterstitialAds", &AdsCalling::callInterstitialAds);
    }

    /// Sends "Show_Interstitial_Ads" to the object named "Ads": every
    /// component there with that operation runs it; an object without one
    /// gets a log line. Without an "Ads" object nothing happens.
    void callInterstitialAds();
};

}  // namespace orchard::game
