#include "game/screens/FullScreenAd.h"

#include "game/ads/Ads_Script.h"
#include "game/session/GameSession.h"

namespace orchard::game {

void ShowFullScreenAd(engine::Engine& engine) {
    if (Ads_Script* controller = session(engine).ads.controller.get()) controller->ShowFullScreenAd();
}

void ShowRewardedVideo(engine::Engine& engine) {
    if (Ads_Script* controller = session(engine).ads.controller.get()) controller->ShowRewarded();
}

}  // namespace orchard::game
