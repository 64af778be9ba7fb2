/*
 * Forwards ad calls to the wrapper, guarding each against an empty handle, and records banner
 * wishes in the session. Start publishes this component in the session, which is how other
 * components reach it. Closed ads arrive as session flags; update clears each flag it handles and
 * asks the wrapper for a replacement. removeAds holds back interstitials and the showing of
 * videos, but not the banner calls.
 */
#include "game/ads/Ads_Script.h"

#include "engine/GameObject.h"
#include "engine/ui/Toast.h"
#include "game/ads/AdServiceScript.h"
#include "game/core/GlobalValues.h"
#include "game/session/GameSession.h"

namespace orchard::game {

void Ads_Script::describe(engine::FieldList<Ads_Script>& fields) {
    fields.field("ads", &Ads_Script::ads)
        .action("ShowFullScreenAd", &Ads_Script::ShowFullScreenAd)
        .action("Show_Interstitial_Ads", &Ads_Script::Show_Interstitial_Ads)
        .action("ShowRewarded", &Ads_Script::ShowRewarded)
        .action("Show_Video_Ads", &Ads_Script::Show_Video_Ads)
        .action("ShowBanner1", &Ads_Script::ShowBanner1)
        .action("ShowBanner2", &Ads_Script::ShowBanner2)
        .action("HideBanner1", &Ads_Script::HideBanner1)
        .action("HideBanner2", &Ads_Script::HideBanner2);
}

void Ads_Script::start() {
    session(*this).ads.controller = gameObject().getComponentHandle<Ads_Script>();
    gameObject().keepAcrossSceneLoads();
    if (session(*this).ads.removeAds == 0 && ads) ads->RequestInterstitial();
}

void Ads_Script::update() {
    AdState& state = session(*this).ads;
    AdServiceScript* wrapper = ads.get();
    // Handled ahead of the removeAds test, so a closed video is replaced even with advertising
    // off.
    if (state.rewardedVideoClosed) {
        // Cleared even without a wrapper: that request is dropped, not retried each frame.
        state.rewardedVideoClosed = false;
        if (wrapper != nullptr) wrapper->RequestRewardBasedVideo();
    }
    if (state.removeAds != 0) {
        // Only the value 1 hides the banners; another nonzero value just ends the step here.
        if (state.removeAds == 1 && !state.bannersHiddenForGood) {
            state.bannersHiddenForGood = true;
            HideBanner1();
            HideBanner2();
        }
        return;
    }
    if (state.interstitialClosed) {
        state.interstitialClosed = false;
        if (wrapper != nullptr) wrapper->RequestInterstitial();
    }
}

void Ads_Script::ShowFullScreenAd() {
    if (IsInterReady()) Show_Interstitial_Ads();
}

bool Ads_Script::IsInterReady() const { return ads && ads->isInterReady(); }

void Ads_Script::Show_Interstitial_Ads() {
    if (session(*this).ads.removeAds == 0 && ads) ads->ShowInterstitial();
}

void Ads_Script::ShowRewarded() {
    if (ads && ads->checkIsVideoLoaded()) {
        Show_Video_Ads();
    } else {
        engine::ui::showToast(engine(), "Ad Not Ready Yet");
    }
}

void Ads_Script::Show_Video_Ads() {
    if (session(*this).ads.removeAds == 0 && ads) ads->ShowRewardBasedVideo();
}

void Ads_Script::ShowBanner1() {
    if (ads) ads->ShowBanner1();
    // Written with or without a wrapper, so the flag holds the latest show or hide call for this
    // banner.
    session(*this).ads.hideBanner1OnLoad = false;
}

void Ads_Script::ShowBanner2() {
    if (ads) ads->ShowBanner2();
    session(*this).ads.hideBanner2OnLoad = false;
}

void Ads_Script::HideBanner1() {
    if (ads) ads->HideBanner1();
    session(*this).ads.hideBanner1OnLoad = true;
}

void Ads_Script::HideBanner2() {
    if (ads) ads->HideBanner2();
    session(*this).ads.hideBanner2OnLoad = true;
}

}  // namespace orchard::game
