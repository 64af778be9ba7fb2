/*
 * Passes the game's ad requests on to the network client and turns closed ads into new requests.
 * The client's close handlers set flags in the session's ad state, and the per-frame update clears
 * each flag and requests the next ad. The same state carries `removeAds`, which gates
 * interstitials and video showing, and the banner flags that the client reads when a banner
 * finishes loading.
 */
#include "game/ads/AdController.h"

#include "engine/GameObject.h"
#include "engine/ui/Toast.h"
#include "game/ads/AdNetworkClient.h"
#include "game/session/GameSession.h"

namespace orchard::game {

void AdController::describe(engine::FieldList<AdController>& fields) {
    fields.field("ads", &AdController::client)
        .action("ShowFullScreenAd", &AdController::showFullScreenAd)
        .action("Show_Interstitial_Ads", &AdController::showInterstitialAd)
        .action("ShowRewarded", &AdController::showRewarded)
        .action("Show_Video_Ads", &AdController::showVideoAd)
        .action("ShowBanner1", &AdController::showBanner1)
        .action("ShowBanner2", &AdController::showBanner2)
        .action("HideBanner1", &AdController::hideBanner1)
        .action("HideBanner2", &AdController::hideBanner2);
}

void AdController::start() {
    session(*this).ads.controller = gameObject().getComponentHandle<AdController>();
    gameObject().keepAcrossSceneLoads();
    if (session(*this).ads.removeAds == 0 && client) client->requestInterstitial();
}

void AdController::update() {
    AdState& state = session(*this).ads;
    // Handled before the `removeAds` check, so rewarded videos are reloaded even with advertising
    // off.
    if (state.rewardedVideoClosed) {
        state.rewardedVideoClosed = false;
        if (client) client->requestRewardedVideo();
    }
    if (state.removeAds != 0) {
        // The latch makes the hiding happen once. A `removeAds` of 2, say, skips it but still
        // returns below.
        if (state.removeAds == 1 && !state.bannersHiddenForGood) {
            state.bannersHiddenForGood = true;
            hideBanner1();
            hideBanner2();
        }
        return;
    }
    if (state.interstitialClosed) {
        state.interstitialClosed = false;
        if (client) client->requestInterstitial();
    }
}

void AdController::showFullScreenAd() {
    // Tests readiness first, so an unloaded interstitial is passed over without the client's log
    // line.
    if (isInterstitialReady()) showInterstitialAd();
}

bool AdController::isInterstitialReady() const { return client && client->isInterstitialReady(); }

void AdController::showInterstitialAd() {
    if (session(*this).ads.removeAds == 0 && client) client->showInterstitial();
}

void AdController::showRewarded() {
    if (client && client->isRewardedVideoReady()) {
        showVideoAd();
    } else {
        engine::ui::showToast(engine(), "Ad Not Ready Yet");
    }
}

void AdController::showVideoAd() {
    if (session(*this).ads.removeAds == 0 && client) client->showRewardedVideo();
}

void AdController::showBanner1() {
    if (client) client->showBanner1();
    // Set even when no view exists yet, so a banner still loading obeys the latest show or hide
    // call.
    session(*this).ads.hideBanner1OnLoad = false;
}

void AdController::showBanner2() {
    if (client) client->showBanner2();
    session(*this).ads.hideBanner2OnLoad = false;
}

void AdController::hideBanner1() {
    if (client) client->hideBanner1();
    session(*this).ads.hideBanner1OnLoad = true;
}

void AdController::hideBanner2() {
    if (client) client->hideBanner2();
    session(*this).ads.hideBanner2OnLoad = true;
}

}  // namespace orchard::game
