// The network client's side of the ads: the reward (always 100 coins, a full
// balance held), a video closed early, and loads that fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "AdsTestSupport.h"
#include "game/ads/AdOverlay.h"
#include "game/screens/FullScreenAd.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

namespace orchard::game::test {
namespace {

using platform::LogCapture;
using platform::ads::AdEvent;
using platform::ads::AdEventKind;

// Follows rewards, closes and failures from the network's events to the coin balance, the notice
// and the log. Some tests play a video through the controller; others push an event into the
// network's queue with the current video's id, and the next step handles it. The log shows how
// often a load was answered, which is how a new request or a forbidden retry is seen.
class AdNetworkClientTest : public AdsTest {};

// The reported amount and type reach the log but not the balance: 5 coins and 2.5 gems each add
// 100.
TEST_F(AdNetworkClientTest, AWatchedVideoAddsExactly100CoinsWhateverTheNetworkReports) {
    LogCapture log;
    startApp(0);
    settle();
    controller().showRewarded();
    ASSERT_TRUE(adOpen());
    // Just past the video's 6 s, so the reward is due.
    app().stepSeconds(6.1f);
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(toast(), "100 Coins Added");
    EXPECT_TRUE(log.contains("HandleRewardBasedVideoRewarded event received for 5 coins"));

    // A reward the network reports differently is still worth 100.
    network().events().push(AdEvent{client().rewardedVideo->id(), AdEventKind::Rewarded, {}, {"gems", 2.5}, {}, {}});
    app().step();
    EXPECT_EQ(coins(), 200);
    EXPECT_TRUE(log.contains("HandleRewardBasedVideoRewarded event received for 2.5 gems"));
    const auto rewarded = std::find(log.lines().begin(), log.lines().end(), "Rewarded..");
    ASSERT_NE(rewarded, log.lines().end());
}

TEST_F(AdNetworkClientTest, TheRewardHoldsAFullBalanceInsteadOfWrapping) {
    startApp(0);
    // 50 below the maximum, so adding 100 would overflow by 50, which is undefined for a signed
    // int; the balance has to stop at INT_MAX.
    app().preferences().setInt("Coins", INT_MAX - 50);
    network().events().push(AdEvent{client().rewardedVideo->id(), AdEventKind::Rewarded, {}, {"coins", 5}, {}, {}});
    app().step();
    EXPECT_EQ(coins(), INT_MAX);
}

TEST_F(AdNetworkClientTest, ClosingAVideoEarlyAddsNothingAndRequestsANewOne) {
    LogCapture log;
    startApp(0);
    settle();
    controller().showRewarded();
    // Only 2 of the 6 s are played, so no reward is due when the close control is tapped.
    app().stepSeconds(2.0f);
    tap(AdLayout(540, 960).close);
    EXPECT_FALSE(adOpen());
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(log.contains("Rewarded.."));
    settle();
    EXPECT_TRUE(client().isRewardedVideoReady());
    // One load from the start and one after the close.
    EXPECT_EQ(countLines(log, "HandleRewardBasedVideoLoaded event received."), 2);
}

TEST_F(AdNetworkClientTest, FailedLoadsAreLoggedWithTheNetworksMessageAndNotRetried) {
    LogCapture log;
    startApp(0);
    // Emptied before the two requests below, so that both go out without a unit id and fail.
    gameSession().ads.interstitialUnit.clear();
    gameSession().ads.bannerUnit1.clear();
    client().requestInterstitial();
    client().requestBanner1();
    settle();
    // Five more frames in which a retry would log its message again; the counts of 1 rule that
    // out.
    app().step(5);
    EXPECT_EQ(
        countLines(
            log,
            "HandleInterstitialFailedToLoad event received with message: no ad unit id is set for this interstitial"),
        1);
    EXPECT_EQ(
        countLines(log, "HandleFailedToReceiveAd event received with message: no ad unit id is set for this banner"),
        1);
    // After the failure both ways of asking for an interstitial must leave the screen free.
    showFullScreenAd(app().engine());
    controller().showInterstitialAd();
    EXPECT_FALSE(adOpen());
    EXPECT_TRUE(log.contains("Interstitial is not ready yet."));
}

}  // namespace
}  // namespace orchard::game::test
