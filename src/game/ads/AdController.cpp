#include "game/ads/AdController.h"

#include "engine/GameObject.h"
#include "engine/ui/Toast.h"
#include "game/ads/AdServiceScript.h"
#include "game/core/GlobalValues.h"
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
    if (session(*this).ads.removeAds == 0 && client) client->RequestInterstitial();
}

void AdController::update() {
    AdState& state = session(*this).ads;
    AdServiceScript* wrapper = client.get();
    if (state.rewardedVideoClosed) {
        state.rewardedVideoClosed = false;
        if (wrapper != nullptr) wrapper->RequestRewardBasedVideo();
    }
    if (state.removeAds != 0) {
        if (state.removeAds == 1 && !state.bannersHiddenForGood) {
            state.bannersHiddenForGood = true;
            hideBanner1();
            hideBanner2();
        }
        return;
    }
    if (state.interstitialClosed) {
        state.interstitialClosed = false;
        if (wrapper != nullptr) wrapper->RequestInterstitial();
    }
}

void AdController::showFullScreenAd() {
    if (isInterstitialReady()) showInterstitialAd();
}

bool AdController::isInterstitialReady() const { return client && client->isInterReady(); }

void AdController::showInterstitialAd() {
    if (session(*this).ads.removeAds == 0 && client) client->ShowInterstitial();
}

void AdController::showRewarded() {
    if (client && client->checkIsVideoLoaded()) {
        showVideoAd();
    } else {
        engine::ui::showToast(engine(), "Ad Not Ready Yet");
    }
}

void AdController::showVideoAd() {
    if (session(*this).ads.removeAds == 0 && client) client->ShowRewardBasedVideo();
}

void AdController::showBanner1() {
    if (client) client->ShowBanner1();
    session(*this).ads.hideBanner1OnLoad = false;
}

void AdController::showBanner2() {
    if (client) client->ShowBanner2();
    session(*this).ads.hideBanner2OnLoad = false;
}

void AdController::hideBanner1() {
    if (client) client->HideBanner1();
    session(*this).ads.hideBanner1OnLoad = true;
}

void AdController::hideBanner2() {
    if (client) client->HideBanner2();
    session(*this).ads.hideBanner2OnLoad = true;
}

}  // namespace orchard::game
