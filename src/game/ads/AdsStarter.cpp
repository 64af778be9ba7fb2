/*
 * Clones the advertising template once, using a session flag so that later starters return early.
 */
#include "game/ads/AdsStarter.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/session/GameSession.h"

namespace orchard::game {

void AdsStarter::start() {
    if (session(*this).ads.adsObjectMade) return;
    const engine::GameObject* original = adsTemplate.get();
    if (original == nullptr) throw std::runtime_error("myAds is not set");
    engine::GameObject& copy = world().instantiate(*original);
    copy.keepAcrossSceneLoads();
    copy.setName("Ads");
    // Set last: a missing template throws first, leaving the flag clear for a later starter.
    session(*this).ads.adsObjectMade = true;
}

}  // namespace orchard::game
