#include "game/ads/AdsBanner.h"

#include "game/ads/Ads_Script.h"
#include "game/ads/AdServiceScript.h"
#include "game/session/GameSession.h"

namespace orchard::game {

void AdsBanner::update() {
    if (placed_) return;
    Ads_Script* controller = session(*this).ads.controller.get();
    AdServiceScript* wrapper = controller != nullptr ? controller->ads.get() : nullptr;
    if (wrapper == nullptr) return;
    placed_ = true;
    if (session(*this).ads.removeAds != 0) return;
    if (bottom) {
        controller->ShowBanner1();
        wrapper->RequestBanner1();
    }
    if (top) {
        controller->ShowBanner2();
        wrapper->RequestBanner2();
    }
}

void AdsBanner::onDestroy() {
    Ads_Script* controller = session(*this).ads.controller.get();
    if (!placed_ || controller == nullptr) return;
    if (bottom) controller->HideBanner1();
    if (top) controller->HideBanner2();
}

}  // namespace orchard::game
