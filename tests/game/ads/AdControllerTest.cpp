// The ad controller's rules over our real network: what removeAds 0, 1 and 2
// let it request, show and hide at start, in later frames and on events, and
// the cases at the edges (a trigger before the first load or right after a
// close, the rewarded video asked for too early or with advertising off,
// banner 2, no controller at all).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/InterstitialCall.h"
#include "game/core/LevelSetup.h"
#include "game/screens/FullScreenAd.h"
#include "platform/Log.h"
#include "ScreensTestSupport.h"

namespace orchard::game::test {
namespace {

using platform::LogCapture;
using platform::ads::AdEvent;
using platform::ads::AdEventKind;

// Each test starts the app with startApp, lets loads finish with settle, then acts through
// showFullScreenAd, the controller or a pushed network event. The outcome is read back through
// adOpen, the client, the session's ad flags and the captured log. Loads finish on a worker and
// are handled in a later frame, so holdLoads is used to keep a request pending while a test
// triggers too early. startApp has to come first, because controller() and client() throw when
// there is no controller.
class AdControllerTest : public AdsTest {};

// One row per removeAds value, each flag an expected result. Row 1, for example, reads: no
// interstitial requested, banners hidden for good, a loaded banner 1 kept off the screen, a
// trigger that opens nothing. Row 2 also requests no interstitial but leaves banner 1 visible.
struct Rule {
    int removeAds;
    bool interstitialRequested;
    bool bannersHiddenForGood;
    bool banner1VisibleWhenLoaded;
    bool triggerShowsAnInterstitial;
};

class AdControllerRules : public AdsTest, public ::testing::WithParamInterface<Rule> {};

TEST_P(AdControllerRules, StartFramesAndEventsFollowRemoveAds) {
    const Rule rule = GetParam();
    LogCapture log;
    startApp(rule.removeAds);
    settle();

    EXPECT_EQ(client().interstitial != nullptr, rule.interstitialRequested);
    EXPECT_EQ(controller().isInterstitialReady(), rule.interstitialRequested);
    EXPECT_TRUE(client().isRewardedVideoReady()) << "the rewarded video loads whatever removeAds says";
    EXPECT_EQ(gameSession().ads.bannersHiddenForGood, rule.bannersHiddenForGood);
    EXPECT_EQ(gameSession().ads.hideBanner1OnLoad, rule.bannersHiddenForGood);
    EXPECT_TRUE(gameSession().ads.hideBanner2OnLoad);

    // Requested again here so that the visibility checked next is the one a fresh load ends with.
    client().requestBanner1();
    settle();
    EXPECT_EQ(client().bannerView1->onScreen(), rule.banner1VisibleWhenLoaded);
    // Shown by hand in the removeAds 1 row as well; a hide repeated in each frame would take the
    // banner away again within the three steps.
    controller().showBanner1();
    app().step(3);
    EXPECT_TRUE(client().bannerView1->onScreen()) << "banners are hidden once, not in every frame";

    showFullScreenAd(app().engine());
    EXPECT_EQ(adOpen(), rule.triggerShowsAnInterstitial);
    // The second way to trigger, through the scene component. With removeAds 0 the ad from the
    // trigger above is still open, so the check is that it stays open; with 1 and 2 it is that
    // this way opens nothing either.
    app().world().find("caller")->getComponent<InterstitialCall>()->callInterstitialAds();
    EXPECT_EQ(adOpen(), rule.triggerShowsAnInterstitial);

    // A close of the rewarded video, as the network reports it, brings a new one.
    EXPECT_EQ(countLines(log, "HandleRewardBasedVideoLoaded event received."), 1);
    // Pushed under the current video's id without opening a video, so the row with advertising off
    // can take the same path. The next step handles it and requests anew, and settle brings the
    // second loaded line.
    network().events().push(AdEvent{client().rewardedVideo->id(), AdEventKind::Closed, {}, {}, {}, {}});
    app().step();
    EXPECT_FALSE(gameSession().ads.rewardedVideoClosed) << "cleared by the frame that requested again";
    settle();
    EXPECT_EQ(countLines(log, "HandleRewardBasedVideoLoaded event received."), 2);
}

INSTANTIATE_TEST_SUITE_P(RemoveAds, AdControllerRules,
                         ::testing::Values(Rule{0, true, false, true, true}, Rule{1, false, true, false, false},
                                           Rule{2, false, false, true, false}),
                         [](const auto& row) { return "removeAds" + std::to_string(row.param.removeAds); });

TEST_F(AdControllerTest, AnInterstitialGoesThroughItsEventsAndANewOneIsRequestedTheFrameAfterItsClose) {
    LogCapture log;
    startApp(0);
    settle();
    ASSERT_TRUE(log.contains("HandleInterstitialLoaded event received."));
    const auto first = client().interstitial;
    // The next interstitial's load is held so that its event cannot join the list below.
    network().holdLoads(true);

    showFullScreenAd(app().engine());
    app().step();
    // A tap on the ad's card, not on its close control, is what produces the LeftApplication event
    // expected below. The layout is computed for the 540 by 960 window of the headless app.
    tap(AdLayout(540, 960).card);
    closeInterstitial();
    EXPECT_FALSE(adOpen());
    EXPECT_NE(client().interstitial, first) << "requested again in the frame after the close";
    EXPECT_FALSE(gameSession().ads.interstitialClosed);

    // Filtering by prefix drops unrelated log lines, and comparing the whole list catches a
    // missing, repeated or misplaced event alike.
    std::vector<std::string> handled;
    for (const std::string& line : log.lines())
        if (line.starts_with("HandleInterstitial")) handled.push_back(line);
    EXPECT_EQ(handled,
              (std::vector<std::string>{
                  "HandleInterstitialLoaded event received.", "HandleInterstitialOpened event received",
                  "HandleInterstitialLeftApplication event received", "HandleInterstitialClosed event received"}));
    // Lets the held request finish before the fixture takes the network down.
    network().holdLoads(false);
}

TEST_F(AdControllerTest, TheNetworkShowsAtMostOneInterstitialEvery120SecondsOfPlayTheFirstOneIncluded) {
    LogCapture log;
    // Has to be set before startApp, which copies it into the network's options; a later change
    // would not reach the network.
    interstitialSpacing = platform::ads::AdNetworkOptions{}.interstitialSpacing;
    startApp(0);
    settle();
    ASSERT_TRUE(controller().isInterstitialReady());
    showFullScreenAd(app().engine());
    EXPECT_FALSE(adOpen()) << "nothing has been played yet";
    EXPECT_TRUE(log.contains("interstitial held back: at most one every 120 s of play, 120 s to go"));
    app().stepSeconds(120.0f);
    showFullScreenAd(app().engine());
    ASSERT_TRUE(adOpen()) << "the first waits out the spacing, then shows";
    closeInterstitial();
    settle();
    ASSERT_TRUE(controller().isInterstitialReady());
    showFullScreenAd(app().engine());
    EXPECT_FALSE(adOpen()) << "right after the last one";
    EXPECT_TRUE(controller().isInterstitialReady()) << "the loaded one waits for the next trigger";

    app().stepSeconds(100.0f);
    // Time under a full-screen ad is not play.
    controller().showRewarded();
    ASSERT_TRUE(adOpen());
    // 6.1 s outlasts the 6 s video, which closes by itself, so only about 0.1 s of this counts as
    // play.
    app().stepSeconds(6.1f);
    settle();
    // Play so far is 100 + 0.1 + 19.5 s and a few single frames, just short of 120. Had the
    // video's time counted, the sum would be over 125 s and the next trigger would open an ad.
    app().stepSeconds(19.5f);
    showFullScreenAd(app().engine());
    EXPECT_FALSE(adOpen()) << "about 119.7 s of play";
    // Half a second more brings play to about 120.2 s, past the spacing.
    app().stepSeconds(0.5f);
    showFullScreenAd(app().engine());
    EXPECT_TRUE(adOpen());
}

TEST_F(AdControllerTest, ATriggerBeforeTheFirstLoadShowsNothingAndTheNextOneShowsIt) {
    startApp(0, "ads");
    network().holdLoads(true);
    // The first frame's request is still waiting on the worker.
    showFullScreenAd(app().engine());
    // Gives a remembered trigger a frame in which to open something late. The early trigger is
    // dropped, so the ad needs the new one after settle.
    app().step();
    EXPECT_FALSE(adOpen());
    network().holdLoads(false);
    settle();
    showFullScreenAd(app().engine());
    EXPECT_TRUE(adOpen());
}

TEST_F(AdControllerTest, ATriggerRightAfterACloseShowsNothingUntilTheNewOneHasLoaded) {
    LogCapture log;
    startApp(0);
    settle();
    showFullScreenAd(app().engine());
    // Held before the close, because the close leads to a new request that could otherwise load
    // within the next frames.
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

TEST_F(AdControllerTest, AVideoAskedForBeforeItHasLoadedSaysAdNotReadyYet) {
    startApp(0);
    // No settle has run since the start, so the video's loaded event has not been handled when it
    // is asked for.
    network().holdLoads(true);
    controller().showRewarded();
    EXPECT_EQ(toast(), "Ad Not Ready Yet");
    EXPECT_FALSE(adOpen());
}

TEST_F(AdControllerTest, AVideoAskedForWithAdvertisingOffDoesNothingAtAll) {
    startApp(1);
    settle();
    // With the video ready, its load cannot be the reason for the silence below; removeAds is. The
    // missing notice tells this case from a video that is merely not loaded.
    ASSERT_TRUE(client().isRewardedVideoReady());
    controller().showRewarded();
    EXPECT_FALSE(adOpen());
    EXPECT_EQ(toast(), "");
}

TEST_F(AdControllerTest, Banner2LoadsHiddenUntilShown) {
    startApp(0);
    client().requestBanner2();
    settle();
    EXPECT_FALSE(client().bannerView2->onScreen());
    controller().showBanner2();
    EXPECT_TRUE(client().bannerView2->onScreen());
    // A second load after the show checks that showing changes what later loads do, not just the
    // view on screen at the time.
    client().requestBanner2();
    settle();
    EXPECT_TRUE(client().bannerView2->onScreen()) << "later loads stay visible";
    EXPECT_EQ(client().bannerView2->position(), platform::ads::AdPosition::Top);
    controller().hideBanner2();
    EXPECT_FALSE(client().bannerView2->onScreen());
    // Hiding also puts the flag back to the value it has at start.
    EXPECT_TRUE(gameSession().ads.hideBanner2OnLoad);
}

TEST_F(AdControllerTest, WithoutAControllerTheScreensGoStraightOn) {
    // The real scenes are needed here, for the welcome screen's play control and the level select
    // it leads to.
    startApp(0, "loading", true);
    loadScene("welcome");
    settle();
    ASSERT_TRUE(controller().isInterstitialReady()) << "an interstitial waits, for the controller that is about to go";
    engine::GameObject* advertising = app().world().find("Ads");
    ASSERT_NE(advertising, nullptr);
    // The removal is carried out in the step that follows, after which the session's handle reads
    // null.
    app().world().destroy(*advertising);
    app().step();
    ASSERT_EQ(gameSession().ads.controller.get(), nullptr);

    showFullScreenAd(app().engine());
    EXPECT_FALSE(adOpen());
    // Qualified because the fixture's own tap, which takes a screen rectangle, hides the free
    // function that takes an object.
    test::tap(app(), *app().world().find("play"));
    EXPECT_FALSE(adOpen());
    app().step();
    EXPECT_EQ(app().engine().scenes().activeScene(), "select_map") << "the welcome screen's play did its own work";
}

}  // namespace
}  // namespace orchard::game::test
