#pragma once
// The ad controller on the advertising object, the one entry point of the rest
// of the game: whether advertising is on, interstitials and rewarded videos on
// request, banners hidden, and a new request the frame after a close.

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/ObjectHandle.h"

namespace orchard::game {

class AdNetworkClient;

class AdController : public engine::Component {
public:
    /// The network client on the same object, set in the template.
    engine::ComponentHandle<AdNetworkClient> client;

    static void describe(engine::FieldList<AdController>& fields);

    /// Becomes the session's `controller`, keeps its object across scene loads and, with
    /// advertising on, requests the first interstitial.
    void start() override;
    /// A new rewarded video after a close; with advertising off, the banners
    /// hidden once (removeAds 1) and nothing more; else a new interstitial
    /// after a close.
    void update() override;

    /// Shows an interstitial if one has loaded.
    void showFullScreenAd();
    /// The client's interstitial exists and has loaded.
    bool isInterstitialReady() const;
    /// With advertising on, the client shows its interstitial.
    void showInterstitialAd();
    /// The rewarded video if it has loaded, else the toast "Ad Not Ready Yet".
    void showRewarded();
    /// With advertising on, the client shows its rewarded video.
    void showVideoAd();
    /// Shows banner 1 (bottom) or 2 (top) if it exists; later loads of it stay visible.
    void showBanner1();
    void showBanner2();
    /// Hides banner 1 or 2 if it exists; later loads of it arrive hidden.
    void hideBanner1();
    void hideBanner2();
};

}  // namespace orchard::game
