#include "game/ads/Ads_Script.h"

#include "engine/GameObject.h"
#include "engine/ui/Toast.h"
#include "game/ads/AdServiceScript.h"
#include "game/core/GlobalValues.h"

namespace orchard::game {

engine::ComponentHandle<Ads_Script> Ads_Script::current;
bool Ads_Script::Interstitial_Shown = false;
bool Ads_Script::Reward_Video_Shown = false;
bool Ads_Script::Hide_Banner = false;
bool Ads_Script::DontShowOnLoad1 = false;
bool Ads_Script::DontShowOnLoad2 = true;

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
    current = gameObject().getComponentHandle<Ads_Script>();
    gameObject().keepAcrossSceneLoads();
    if (GlobalValues::removeAds == 0 && ads) ads->RequestInterstitial();
}

void Ads_Script::update() {
    AdServiceScript* wrapper = ads.get();
    if (Reward_Video_Shown) {
        Reward_Video_Shown = false;
        if (wrapper != nullptr) wrapper->RequestRewardBasedVideo();
    }
    if (GlobalValues::removeAds != 0) {
        if (GlobalValues::removeAds == 1 && !Hide_Banner) {
            Hide_Banner = true;
            HideBanner1();
            HideBanner2();
        }
        return;
    }
    if (Interstitial_Shown) {
        Interstitial_Shown = false;
        if (wrapper != nullptr) wrapper->RequestInterstitial();
    }
}

void Ads_Script::ShowFullScreenAd() {
    if (IsInterReady()) Show_Interstitial_Ads();
}

bool Ads_Script::IsInterReady() const { return ads && ads->isInterReady(); }

void Ads_Script::Show_Interstitial_Ads() {
    if (GlobalValues::removeAds == 0 && ads) ads->ShowInterstitial();
}

void Ads_Script::ShowRewarded() {
    if (ads && ads->checkIsVideoLoaded()) {
        Show_Video_Ads();
    } else {
        engine::ui::showToast(engine(), "Ad Not Ready Yet");
    }
}

void Ads_Script::Show_Video_Ads() {
    if (GlobalValues::removeAds == 0 && ads) ads->ShowRewardBasedVideo();
}

void Ads_Script::ShowBanner1() {
    if (ads) ads->ShowBanner1();
    DontShowOnLoad1 = false;
}

void Ads_Script::ShowBanner2() {
    if (ads) ads->ShowBanner2();
    DontShowOnLoad2 = false;
}

void Ads_Script::HideBanner1() {
    if (ads) ads->HideBanner1();
    DontShowOnLoad1 = true;
}

void Ads_Script::HideBanner2() {
    if (ads) ads->HideBanner2();
    DontShowOnLoad2 = true;
}

}  // namespace orchard::game
