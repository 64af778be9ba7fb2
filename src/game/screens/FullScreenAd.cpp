#include "game/screens/FullScreenAd.h"

#include "game/ads/Ads_Script.h"

namespace orchard::game {

void ShowFullScreenAd() {
    if (Ads_Script* controller = Ads_Script::current.get()) controller->ShowFullScreenAd();
}

void ShowRewardedVideo() {
    if (Ads_Script* controller = Ads_Script::current.get()) controller->ShowRewarded();
}

}  // namespace orchard::game
