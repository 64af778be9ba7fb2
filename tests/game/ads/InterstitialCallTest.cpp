// The scene control's call for an interstitial, sent by name to the object "Ads".

#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/ads/InterstitialCall.h"
#include "platform/Log.h"

namespace orchard::game::test {
namespace {

class InterstitialCallTest : public AdsTest {};

TEST_F(InterstitialCallTest, WithoutAnAdsObjectDoesNothing) {
    platform::LogCapture log;
    startApp(0, "no_ads");
    app().world().find("caller")->getComponent<InterstitialCall>()->callInterstitialAds();
    EXPECT_FALSE(adOpen());
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace orchard::game::test
