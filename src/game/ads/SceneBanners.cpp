/*
 * Waits frame by frame for the controller and its client, places the chosen banners once, and
 * hides them on destruction.
 */
#include "game/ads/SceneBanners.h"

#include "game/ads/AdController.h"
#include "game/ads/AdNetworkClient.h"
#include "game/session/GameSession.h"

namespace orchard::game {

void SceneBanners::update() {
    if (placed_) return;
    AdController* controller = session(*this).ads.controller.get();
    AdNetworkClient* client = controller != nullptr ? controller->client.get() : nullptr;
    // placed_ is still false here, so the next frame tries again.
    if (client == nullptr) return;
    placed_ = true;
    if (session(*this).ads.removeAds != 0) return;
    if (bottom) {
        controller->showBanner1();
        client->requestBanner1();
    }
    if (top) {
        controller->showBanner2();
        client->requestBanner2();
    }
}

void SceneBanners::onDestroy() {
    AdController* controller = session(*this).ads.controller.get();
    // If this component never got as far as placing, it leaves the banners as they are.
    if (!placed_ || controller == nullptr) return;
    if (bottom) controller->hideBanner1();
    if (top) controller->hideBanner2();
}

}  // namespace orchard::game
