#include "game/screens/FullScreenAd.h"

#include "game/ads/Ads_Script.h"
#include "game/session/GameSession.h"

namespace orchard::game {

void showFullScreenAd(engine::Engine& engine) {
    if (Ads_Script* controller = session(engine).ads.current.get()) controller->ShowFullScreenAd();
}

void showRewardedVideo(engine::Engine& engine) {
    if (Ads_Script* controller = session(engine).ads.current.get()) controller->ShowRewarded();
}

}  // namespace orchard::game
