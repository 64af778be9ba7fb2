#pragma once
// For scene controls: asks the advertising object "Ads", by message, to show
// an interstitial.

#include "engine/Component.h"
#include "engine/FieldList.h"

namespace orchard::game {

class InterstitialCall : public engine::Component {
public:
    static void describe(engine::FieldList<InterstitialCall>& fields) {
        fields.action("callInterstitialAds", &InterstitialCall::callInterstitialAds);
    }

    /// Sends "Show_Interstitial_Ads" to the object named "Ads": every
    /// component there with that operation runs it; an object without one
    /// gets a log line. Without an "Ads" object nothing happens.
    void callInterstitialAds();
};

}  // namespace orchard::game
