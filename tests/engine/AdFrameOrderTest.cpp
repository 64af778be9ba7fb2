// Where the ad network meets the frame: its events are handled right after
// input, before the scene switch and the game's steps, and the ads are drawn
// after everything else.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Engine.h"
#include "platform/ads/AdNetwork.h"
#include "Recorder.h"

namespace orchard::engine::test {
namespace {

using ::testing::ElementsAre;

// Checks how ad events, ad drawing and game time fit into the engine's frame, using a headless app
// with a local ad inventory. This helper supplies the options, and each test then creates an
// interstitial, loads it and calls waitIdle() before stepping. The loaded event is handled inside
// that next step, so Show() comes after it. The tests then read the call log, the last drawn frame
// or the clocks.
headless::HeadlessOptions withHouseAds() {
    headless::HeadlessOptions options = fixtureOptions("frame_order");
    const char* root = std::getenv("ORCHARD_SOURCE_DIR");
    platform::ads::AdNetworkOptions network;
    network.inventory =
        (std::filesystem::path(root != nullptr ? root : ".") / "assets" / "ads" / "house.json").string();
    // With no delay the load is finished once waitIdle() returns, so the tests need not step
    // through a waiting time.
    network.loadDelay = std::chrono::milliseconds(0);
    options.adNetwork = network;
    return options;
}

TEST(EngineAds, WaitingAdEventsAreHandledBeforeTheFramesStartAndFrameSteps) {
    headless::HeadlessApp app(withHouseAds());

    auto interstitial = app.adNetwork()->createInterstitial("house");
    interstitial->OnAdLoaded = [] { callLog().push_back("ad loaded"); };
    interstitial->LoadAd(platform::ads::AdRequest::Builder().Build());
    app.adNetwork()->waitIdle();
    EXPECT_TRUE(callLog().empty()) << "nothing is handled between frames";
    app.step();
    ASSERT_GE(callLog().size(), 2u);
    EXPECT_EQ(callLog()[0], "ad loaded") << "before the pending scene switch and its steps";
    EXPECT_EQ(callLog()[1], "awake ball");

    interstitial->Show();
    // Clearing here drops the first frame's entries. What follows is checked on the drawn frame
    // instead of the log.
    callLog().clear();
    app.step();
    const auto& drawn = app.render().lastFrame().screenTextures;
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().sprite, "ad_close") << "the open ad is the last thing drawn";
}

TEST(EngineAds, AnOpenFullScreenAdHoldsGameTimeWhileItsOwnClockRuns) {
    headless::HeadlessApp app(withHouseAds());
    auto interstitial = app.adNetwork()->createInterstitial("house");
    interstitial->LoadAd(platform::ads::AdRequest::Builder().Build());
    app.adNetwork()->waitIdle();
    app.step();
    GameObject* doomed = app.world().find("doomed");
    ASSERT_NE(doomed, nullptr);
    // The removal is due after 0.5 s of game time, far less than the 3.1 s for which the ad stays
    // open, so a running game clock would show as a missing object.
    app.world().destroy(*doomed, 0.5f);
    const float before = app.engine().time().time();

    interstitial->Show();
    app.stepSeconds(3.1f);
    // Exact equality is meant: not even one frame's time may be added while the ad is open.
    EXPECT_EQ(app.engine().time().time(), before) << "game time stands still";
    EXPECT_EQ(app.engine().time().deltaTime(), 0.0f);
    // The frame's own duration stays above zero although deltaTime() is 0, which gives the ad's
    // clock something to run on.
    EXPECT_GT(app.engine().time().frameDuration(), 0.0f);
    EXPECT_NEAR(app.adNetwork()->fullScreen().elapsed(), 3.1f, 0.02f) << "the ad's own clock runs";
    EXPECT_EQ(app.world().find("doomed"), doomed) << "its timed removal waits";

    app.adNetwork()->fullScreen().close();
    ASSERT_FALSE(app.adNetwork()->fullScreen().isOpen());
    // None of the 0.5 s delay was used up under the ad, so the whole of it passes here before the
    // object goes.
    app.stepSeconds(0.5f);
    EXPECT_EQ(app.world().find("doomed"), nullptr);
    EXPECT_NEAR(app.engine().time().time(), before + 0.5f, 0.02f);
}

TEST(EngineAds, ANoticeIsDrawnAboveAnOpenFullScreenAd) {
    headless::HeadlessApp app(withHouseAds());
    auto interstitial = app.adNetwork()->createInterstitial("house");
    interstitial->LoadAd(platform::ads::AdRequest::Builder().Build());
    app.adNetwork()->waitIdle();
    app.step();
    interstitial->Show();
    app.engine().toasts().show("100 Coins Added");
    app.step();
    const auto& frame = app.render().lastFrame();
    ASSERT_FALSE(frame.screenTextures.empty());
    EXPECT_EQ(frame.screenTextures.back().sprite, "ui_toast");
    // The close button comes right before the notice, so the ad is complete before the notice
    // covers it.
    EXPECT_EQ(frame.screenTextures[frame.screenTextures.size() - 2].sprite, "ad_close");
    ASSERT_FALSE(frame.texts.empty());
    EXPECT_EQ(frame.texts.back().text, "100 Coins Added");
    // Orders count from 0 over the frame's draw calls, so calls - 1 is the very last one: the
    // notice's text lies above its own background.
    EXPECT_EQ(frame.texts.back().order, frame.calls - 1);
}

}  // namespace
}  // namespace orchard::engine::test
