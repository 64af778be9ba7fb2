#pragma once
// The ad controller on the advertising object, the one entry point of the rest
// of the game: whether advertising is on, interstitials and rewarded videos on
// request, banners hidden, and a new request the frame after a close.

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/ObjectHandle.h"

namespace orchard::game {

class AdServiceScript;

class Ads_Script : public engine::Component {
public:
    /// The wrapper on the same object, set in the template.
    engine::ComponentHandle<AdServiceScript> ads;

    static void describe(engine::FieldList<Ads_Script>& fields);

    /// Becomes the session's `controller`, keeps its object across scene loads and, with
    /// advertising on, requests the first interstitial.
    void start() override;
    /// A new rewarded video after a close; with advertising off, the banners
    /// hidden once (removeAds 1) and nothing more; else a new interstitial
    /// after a close.
    void update() override;

    /// Shows an interstitial if one has loaded.
    void ShowFullScreenAd();
    /// The wrapper's interstitial exists and has loaded.
    bool IsInterReady() const;
    /// With advertising on, the wrapper shows its interstitial.
    void Show_Interstitial_Ads();
    /// The rewarded video if it has loaded, else the toast "Ad Not Ready Yet".
    void ShowRewarded();
    /// With advertising on, the wrapper shows its rewarded video.
    void Show_Video_Ads();
    void ShowBanner1();
    void ShowBanner2();
    void HideBanner1();
    void HideBanner2();
};

}  // namespace orchard::game
