// The ad controller's rules over our real network: what removeAds 0, 1 and 2
// let it request, show and hide at start, in later frames and on events, and
// the cases at the edges (two makers, a trigger before the first load or
// right after a close, the reward, early close, banner 2).

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/AdsCalling.h"
#include "game/core/GlobalValues.h"
#include "game/screens/FullScreenAd.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "ScreensTestSupport.h"

namespace orchard::game::test {
namespace {

using platform::LogCapture;
using platform::ads::AdEvent;
using platform::ads::AdEventKind;

// Matches whole lines only, so the text must include the final full stop where the logged message
// has one. A line that was never logged gives 0.
int countLines(const LogCapture& log, const std::string& line) {
    return static_cast<int>(std::count(log.lines().begin(), log.lines().end(), line));
}

// One row of the table: a removeAds value and what it must lead to. The values 1 and 2 both stop
// interstitials, but only 1 also keeps the banners hidden. bannersHiddenForGood is checked against
// two session flags, Hide_Banner and DontShowOnLoad1.
struct Rule {
    int removeAds;
    bool interstitialRequested;
    bool bannersHiddenForGood;
    bool banner1VisibleWhenLoaded;
    bool triggerShowsAnInterstitial;
};

class AdsRules : public AdsTest, public ::testing::WithParamInterface<Rule> {};

TEST_P(AdsRules, StartFramesAndEventsFollowRemoveAds) {
    const Rule rule = GetParam();
    // The capture has to exist before startApp, because the count of one loaded line further down
    // includes the load requested at start.
    LogCapture log;
    startApp(rule.removeAds);
    settle();

    EXPECT_EQ(wrapper().interstitial != nullptr, rule.interstitialRequested);
    EXPECT_EQ(controller().IsInterReady(), rule.interstitialRequested);
    EXPECT_TRUE(wrapper().checkIsVideoLoaded()) << "the rewarded video loads whatever removeAds says";
    EXPECT_EQ(gameSession().ads.Hide_Banner, rule.bannersHiddenForGood);
    EXPECT_EQ(gameSession().ads.DontShowOnLoad1, rule.bannersHiddenForGood);
    EXPECT_TRUE(gameSession().ads.DontShowOnLoad2);

    // The banner is requested here by hand, and settle brings in its load. Its visibility is read
    // before ShowBanner1, since that call puts it on screen in every row and would hide the
    // difference between them.
    wrapper().RequestBanner1();
    settle();
    EXPECT_EQ(wrapper().bannerView1->onScreen(), rule.banner1VisibleWhenLoaded);
    controller().ShowBanner1();
    app().step(3);
    EXPECT_TRUE(wrapper().bannerView1->onScreen()) << "banners are hidden once, not in every frame";

    // Two triggers are tried in turn with no close between them. With removeAds 0 the first one
    // opens the ad and the second must leave it open; with 1 and 2 the second shows that this path
    // opens nothing either.
    showFullScreenAd(app().engine());
    EXPECT_EQ(adOpen(), rule.triggerShowsAnInterstitial);
    app().world().find("caller")->getComponent<AdsCalling>()->callInterstitialAds();
    EXPECT_EQ(adOpen(), rule.triggerShowsAnInterstitial);

    // A close of the rewarded video, as the network reports it, brings a new one.
    EXPECT_EQ(countLines(log, "HandleRewardBasedVideoLoaded event received."), 1);
    // The event carries the id of the current video. One frame handles the close and requests the
    // next video, and settle then waits for that load, which takes the count of loaded lines from
    // 1 to 2.
    network().events().push(AdEvent{wrapper().rewardBasedVideo->id(), AdEventKind::Closed, {}, {}, {}, {}});
    app().step();
    EXPECT_FALSE(gameSession().ads.Reward_Video_Shown) << "cleared by the frame that requested again";
    settle();
    EXPECT_EQ(countLines(log, "HandleRewardBasedVideoLoaded event received."), 2);
}

INSTANTIATE_TEST_SUITE_P(RemoveAds, AdsRules,
                         ::testing::Values(Rule{0, true, false, true, true}, Rule{1, false, true, false, false},
                                           Rule{2, false, false, true, false}),
                         [](const auto& row) { return "removeAds" + std::to_string(row.param.removeAds); });

TEST_F(AdsTest, AnInterstitialGoesThroughItsEventsAndANewOneIsRequestedTheFrameAfterItsClose) {
    LogCapture log;
    startApp(0);
    settle();
    ASSERT_TRUE(log.contains("HandleInterstitialLoaded event received."));
    // Kept to compare with the wrapper's interstitial after the close; a different one shows that
    // a new request was made.
    const auto first = wrapper().interstitial;
    // The next interstitial's load is held so that its event cannot join the list below.
    network().holdLoads(true);

    showFullScreenAd(app().engine());
    app().step();
    // The tap on the card is what produces the LeftApplication line in the expected list. The
    // layout is built for a 540 by 960 screen, and the ad stays open until its close control is
    // pressed.
    tap(AdLayout(540, 960).card);
    closeInterstitial();
    EXPECT_FALSE(adOpen());
    EXPECT_NE(wrapper().interstitial, first) << "requested again in the frame after the close";
    EXPECT_FALSE(gameSession().ads.Interstitial_Shown);

    // The captured lines are filtered by prefix and compared as a whole list, so a missing,
    // repeated or misplaced event fails the case. Loaded may stand there only once, which is why
    // the next load is held.
    std::vector<std::string> handled;
    for (const std::string& line : log.lines())
        if (line.starts_with("HandleInterstitial")) handled.push_back(line);
    EXPECT_EQ(handled,
              (std::vector<std::string>{
                  "HandleInterstitialLoaded event received.", "HandleInterstitialOpened event received",
                  "HandleInterstitialLeftApplication event received", "HandleInterstitialClosed event received"}));
    network().holdLoads(false);
}

// The steps add up to the cap: 100 s and 19.5 s of play, plus the single frames between them, give
// about 119.7 s, which is still too early. Another 0.5 s passes 120 and the same trigger shows the
// ad.
TEST_F(AdsTest, TheNetworkShowsAtMostOneInterstitialEvery120SecondsOfPlay) {
    LogCapture log;
    startApp(0);
    settle();
    showFullScreenAd(app().engine());
    ASSERT_TRUE(adOpen());
    closeInterstitial();
    settle();
    ASSERT_TRUE(controller().IsInterReady());
    showFullScreenAd(app().engine());
    EXPECT_FALSE(adOpen()) << "right after the last one";
    EXPECT_TRUE(log.contains("interstitial held back: at most one every 120 s of play, 120 s to go"));
    EXPECT_TRUE(controller().IsInterReady()) << "the loaded one waits for the next trigger";

    app().stepSeconds(100.0f);
    // Time under a full-screen ad is not play.
    controller().ShowRewarded();
    ASSERT_TRUE(adOpen());
    // 6.1 s is enough for the video to end by itself. If that time counted as play, the sum would
    // be 100 + 6.1 + 19.5 = 125.6 s and the next trigger would already show an ad.
    app().stepSeconds(6.1f);
    settle();
    app().stepSeconds(19.5f);
    showFullScreenAd(app().engine());
    EXPECT_FALSE(adOpen()) << "about 119.7 s of play";
    app().stepSeconds(0.5f);
    showFullScreenAd(app().engine());
    EXPECT_TRUE(adOpen());
}

TEST_F(AdsTest, ASecondAdsMakerDoesNothing) {
    startApp(0);
    // The address is kept because a count of one object would not reveal that the first had been
    // replaced by another of the same name.
    const Ads_Script* first = &controller();
    loadScene("ads_other");
    loadScene("ads");
    EXPECT_EQ(countNamed("Ads"), 1);
    EXPECT_EQ(&controller(), first);
    EXPECT_TRUE(controller().gameObject().survivesSceneLoads());
}

TEST_F(AdsTest, ATriggerBeforeTheFirstLoadShowsNothingAndTheNextOneShowsIt) {
    startApp(0, "ads");
    network().holdLoads(true);
    // The first frame's request is still waiting on the worker.
    showFullScreenAd(app().engine());
    // The frame after the trigger must stay empty too: a trigger that finds nothing loaded is not
    // kept for later, and a second one is made once the load is in.
    app().step();
    EXPECT_FALSE(adOpen());
    network().holdLoads(false);
    settle();
    showFullScreenAd(app().engine());
    EXPECT_TRUE(adOpen());
}

TEST_F(AdsTest, ATriggerRightAfterACloseShowsNothingUntilTheNewOneHasLoaded) {
    LogCapture log;
    // Must be set before startApp, which copies it into the network's options. With the default
    // spacing the last trigger would be held back by the cap, and the empty frames would not prove
    // that the missing load is the reason.
    interstitialSpacing = 0;
    startApp(0);
    settle();
    showFullScreenAd(app().engine());
    // Loads are held before the close, because the close leads to a new request that could
    // otherwise finish while the loop is still checking for no ad.
    network().holdLoads(true);
    closeInterstitial();
    for (int frame = 0; frame < 3; ++frame) {
        showFullScreenAd(app().engine());
        app().step();
        EXPECT_FALSE(adOpen());
    }
    network().holdLoads(false);
    settle();
    showFullScreenAd(app().engine());
    EXPECT_TRUE(adOpen());
}

TEST_F(AdsTest, AWatchedVideoAddsExactly100CoinsWhateverTheNetworkReports) {
    LogCapture log;
    startApp(0);
    settle();
    controller().ShowRewarded();
    ASSERT_TRUE(adOpen());
    // Long enough to finish the video and earn the reward. The network reports 5 coins, yet the
    // balance grows by 100.
    app().stepSeconds(6.1f);
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(toast(), "100 Coins Added");
    EXPECT_TRUE(log.contains("HandleRewardBasedVideoRewarded event received for 5 coins"));

    // A reward the network reports differently is still worth 100.
    network().events().push(
        AdEvent{wrapper().rewardBasedVideo->id(), AdEventKind::Rewarded, {}, {"gems", 2.5}, {}, {}});
    // The frame handles the pushed event: the balance goes from 100 to 200, so neither the amount
    // 2.5 nor the kind "gems" has a part in it. Both appear only in the logged line.
    app().step();
    EXPECT_EQ(coins(), 200);
    EXPECT_TRUE(log.contains("HandleRewardBasedVideoRewarded event received for 2.5 gems"));
    const auto rewarded = std::find(log.lines().begin(), log.lines().end(), "Rewarded..");
    ASSERT_NE(rewarded, log.lines().end());
}

TEST_F(AdsTest, TheRewardHoldsAFullBalanceInsteadOfWrapping) {
    startApp(0);
    // Leaves room for 50 coins while the reward is 100. A plain int addition would overflow, which
    // C++ leaves undefined, so the balance has to stop at INT_MAX.
    app().preferences().setInt("Coins", INT_MAX - 50);
    network().events().push(AdEvent{wrapper().rewardBasedVideo->id(), AdEventKind::Rewarded, {}, {"coins", 5}, {}, {}});
    app().step();
    EXPECT_EQ(coins(), INT_MAX);
}

TEST_F(AdsTest, ClosingAVideoEarlyAddsNothingAndRequestsANewOne) {
    LogCapture log;
    startApp(0);
    settle();
    controller().ShowRewarded();
    // Two seconds is well short of the 6.1 s the other cases use to finish a video, so the close
    // comes before the reward.
    app().stepSeconds(2.0f);
    tap(AdLayout(540, 960).close);
    EXPECT_FALSE(adOpen());
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(log.contains("Rewarded.."));
    settle();
    EXPECT_TRUE(wrapper().checkIsVideoLoaded());
    // One loaded line is from the start and the other from the request that followed the early
    // close.
    EXPECT_EQ(countLines(log, "HandleRewardBasedVideoLoaded event received."), 2);
}

TEST_F(AdsTest, ShowRewardedBeforeTheVideoHasLoadedSaysAdNotReadyYet) {
    startApp(0);
    // There is no settle after startApp, and holding the loads keeps the video from becoming ready
    // before ShowRewarded is called.
    network().holdLoads(true);
    controller().ShowRewarded();
    EXPECT_EQ(toast(), "Ad Not Ready Yet");
    EXPECT_FALSE(adOpen());
}

TEST_F(AdsTest, ShowRewardedWithAdvertisingOffDoesNothingAtAll) {
    startApp(1);
    settle();
    // The video is known to be loaded, so a missing ad can only be due to removeAds. The empty
    // toast shows that the call did not end at the "Ad Not Ready Yet" message either.
    ASSERT_TRUE(wrapper().checkIsVideoLoaded());
    controller().ShowRewarded();
    EXPECT_FALSE(adOpen());
    EXPECT_EQ(toast(), "");
}

TEST_F(AdsTest, Banner2LoadsHiddenUntilShowBanner2) {
    startApp(0);
    wrapper().RequestBanner2();
    settle();
    EXPECT_FALSE(wrapper().bannerView2->onScreen());
    controller().ShowBanner2();
    EXPECT_TRUE(wrapper().bannerView2->onScreen());
    // A second request after ShowBanner2 checks that the choice to show outlives the banner it was
    // made for.
    wrapper().RequestBanner2();
    settle();
    EXPECT_TRUE(wrapper().bannerView2->onScreen()) << "later loads stay visible";
    EXPECT_EQ(wrapper().bannerView2->position(), platform::ads::AdPosition::Top);
    controller().HideBanner2();
    EXPECT_FALSE(wrapper().bannerView2->onScreen());
    // Hiding leaves DontShowOnLoad2 true, the value it also has after the start.
    EXPECT_TRUE(gameSession().ads.DontShowOnLoad2);
}

TEST_F(AdsTest, FailedLoadsAreLoggedWithTheNetworksMessageAndNotRetried) {
    LogCapture log;
    startApp(0);
    // Cleared only after startApp, which fills in the session's ad settings itself. The two
    // requests below then fail for want of an id.
    gameSession().ads.interstitialID.clear();
    gameSession().ads.bannerID1.clear();
    wrapper().RequestInterstitial();
    wrapper().RequestBanner1();
    settle();
    // The extra frames give a retry time to happen; the counts of exactly one would show it as a
    // second line.
    app().step(5);
    EXPECT_EQ(
        countLines(
            log,
            "HandleInterstitialFailedToLoad event received with message: no ad unit id is set for this interstitial"),
        1);
    EXPECT_EQ(
        countLines(log, "HandleFailedToReceiveAd event received with message: no ad unit id is set for this banner"),
        1);
    showFullScreenAd(app().engine());
    controller().Show_Interstitial_Ads();
    EXPECT_FALSE(adOpen());
    EXPECT_TRUE(log.contains("Interstitial is not ready yet."));
}

TEST_F(AdsTest, AdsCallingWithoutAnAdsObjectDoesNothing) {
    LogCapture log;
    startApp(0, "no_ads");
    app().world().find("caller")->getComponent<AdsCalling>()->callInterstitialAds();
    EXPECT_FALSE(adOpen());
    // The capture covers the start as well, so neither the engine's first frame nor the call may
    // log anything.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AdsTest, WithoutAControllerTheScreensGoStraightOn) {
    startApp(0, "loading", true);
    loadScene("welcome");
    settle();
    ASSERT_TRUE(controller().IsInterReady()) << "an interstitial waits, for the controller that is about to go";
    engine::GameObject* advertising = app().world().find("Ads");
    ASSERT_NE(advertising, nullptr);
    app().world().destroy(*advertising);
    // The destroyed object is gone after this frame, and the session's handle to the controller
    // then gives null.
    app().step();
    ASSERT_EQ(gameSession().ads.current.get(), nullptr);

    showFullScreenAd(app().engine());
    EXPECT_FALSE(adOpen());
    // The qualified name is needed: inside the fixture a plain tap finds the member that takes a
    // screen rectangle and hides this free function.
    test::tap(app(), *app().world().find("play"));
    EXPECT_FALSE(adOpen());
    app().step();
    EXPECT_EQ(app().engine().scenes().activeScene(), "select_map") << "the welcome screen's play did its own work";
}

}  // namespace
}  // namespace orchard::game::test
