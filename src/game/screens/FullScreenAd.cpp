/*
 * Passes both advertisement requests on to the controller held in the session. The controller is
 * looked up on each call, so no pointer to it is kept between calls.
 */
#include "game/screens/FullScreenAd.h"

#include "game/ads/AdController.h"
#include "game/session/GameSession.h"

namespace orchard::game {

void showFullScreenAd(engine::Engine& engine) {
    if (AdController* controller = session(engine).ads.controller.get()) controller->showFullScreenAd();
}

void showRewardedVideo(engine::Engine& engine) {
    if (AdController* controller = session(engine).ads.controller.get()) controller->showRewarded();
}

}  // namespace orchard::game
