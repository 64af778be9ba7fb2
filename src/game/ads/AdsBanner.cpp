/*
 * Polls each frame until the session's controller and its client both exist, then decides once
 * which banners to show and request; destruction hides the chosen ones again.
 */
#include "game/ads/AdsBanner.h"

#include "game/ads/AdController.h"
#include "game/ads/AdServiceScript.h"
#include "game/session/GameSession.h"

namespace orchard::game {

void AdsBanner::update() {
    if (placed_) return;
    AdController* controller = session(*this).ads.controller.get();
    AdServiceScript* wrapper = controller != nullptr ? controller->client.get() : nullptr;
    if (wrapper == nullptr) return;
    // Set before the removeAds test, so a scene entered with advertising off is settled too and
    // stops polling.
    placed_ = true;
    if (session(*this).ads.removeAds != 0) return;
    if (bottom) {
        controller->showBanner1();
        wrapper->RequestBanner1();
    }
    if (top) {
        controller->showBanner2();
        wrapper->RequestBanner2();
    }
}

void AdsBanner::onDestroy() {
    AdController* controller = session(*this).ads.controller.get();
    if (!placed_ || controller == nullptr) return;
    if (bottom) controller->hideBanner1();
    if (top) controller->hideBanner2();
}

}  // namespace orchard::game
