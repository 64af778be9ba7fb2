// Where the ad network meets the frame once the app installed it: its events
// are handled right after input, before the scene switch and the game's steps,
// and the ads are drawn after everything else but the notices.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "../../engine/Recorder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Toasts.h"
#include "game/ads/InstallAds.h"
#include "platform/ads/AdNetwork.h"

namespace orchard::game::test {
namespace {

using engine::GameObject;
using engine::test::callLog;
using engine::test::fixtureOptions;

// The tests put an ad network on the engine's frame_order scene, step it by hand and read the
// order of things from callLog and from the last frame's draw lists. These options remove the load
// delay and the interstitial spacing, so waitIdle and one step are enough to have an ad loaded and
// handled, and it can be shown without any play before it. WithHouseAds holds the network and the
// app together and connects them. The inventory is looked up under ORCHARD_SOURCE_DIR, or under
// the working directory when that is not set.
platform::ads::AdNetworkOptions houseAds() {
    const char* root = std::getenv("ORCHARD_SOURCE_DIR");
    platform::ads::AdNetworkOptions network;
    network.inventory =
        (std::filesystem::path(root != nullptr ? root : ".") / "assets" / "ads" / "house.json").string();
    network.loadDelay = std::chrono::milliseconds(0);
    network.interstitialSpacing = 0;
    return network;
}

/// The engine tests' frame-order scene with our ad network installed as the app installs it.
struct WithHouseAds {
    // Members are built in the order they are declared and destroyed in reverse. With the network
    // declared first, it exists before the app and outlives the engine it is installed in.
    WithHouseAds() { installAds(app.engine(), network); }
    /// An interstitial of the house unit, loaded, its loaded event handled in one frame.
    std::shared_ptr<platform::ads::InterstitialAd> loadedInterstitial() {
        auto interstitial = network.createInterstitial("house");
        interstitial->load(platform::ads::AdRequest{});
        network.waitIdle();
        // waitIdle only sees the load through; the loaded event stays queued until a frame handles
        // it.
        app.step();
        return interstitial;
    }
    platform::ads::AdNetwork network{houseAds()};
    headless::HeadlessApp app{fixtureOptions("frame_order")};
};

TEST(AdOverlay, WaitingAdEventsAreHandledBeforeTheFramesStartAndFrameSteps) {
    WithHouseAds ads;
    headless::HeadlessApp& app = ads.app;

    auto interstitial = ads.network.createInterstitial("house");
    // Written to the same log as the scene's own steps, so one list gives their order relative to
    // the ad event. The handler is set before the load so that the event finds it.
    interstitial->onLoaded = [] { callLog().push_back("ad loaded"); };
    interstitial->load(platform::ads::AdRequest{});
    ads.network.waitIdle();
    EXPECT_TRUE(callLog().empty()) << "nothing is handled between frames";
    app.step();
    ASSERT_GE(callLog().size(), 2u);
    EXPECT_EQ(callLog()[0], "ad loaded") << "before the pending scene switch and its steps";
    EXPECT_EQ(callLog()[1], "awake ball");

    interstitial->show();
    callLog().clear();
    app.step();
    const auto& drawn = app.render().lastFrame().screenTextures;
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().sprite, "ad_close") << "the open ad is the last thing drawn";
}

TEST(AdOverlay, AnOpenFullScreenAdHoldsGameTimeWhileItsOwnClockRuns) {
    WithHouseAds ads;
    headless::HeadlessApp& app = ads.app;
    auto interstitial = ads.loadedInterstitial();
    GameObject* doomed = app.world().find("doomed");
    ASSERT_NE(doomed, nullptr);
    // The delay is counted in game time. Counted in frame time, 0.5 s would run out well within
    // the 3.1 s the ad stays open.
    app.world().destroy(*doomed, 0.5f);
    const float before = app.engine().time().time();

    interstitial->show();
    app.stepSeconds(3.1f);
    EXPECT_EQ(app.engine().time().time(), before) << "game time stands still";
    EXPECT_EQ(app.engine().time().deltaTime(), 0.0f);
    EXPECT_GT(app.engine().time().frameDuration(), 0.0f);
    EXPECT_NEAR(ads.network.fullScreen().elapsed(), 3.1f, 0.02f) << "the ad's own clock runs";
    EXPECT_EQ(app.world().find("doomed"), doomed) << "its timed removal waits";

    ads.network.fullScreen().close();
    ASSERT_FALSE(ads.network.fullScreen().isOpen());
    // With the ad closed, the same 0.5 s now passes in game time and the object goes.
    app.stepSeconds(0.5f);
    EXPECT_EQ(app.world().find("doomed"), nullptr);
    EXPECT_NEAR(app.engine().time().time(), before + 0.5f, 0.02f);
}

TEST(AdOverlay, ANoticeIsDrawnAboveAnOpenFullScreenAd) {
    WithHouseAds ads;
    headless::HeadlessApp& app = ads.app;
    auto interstitial = ads.loadedInterstitial();
    interstitial->show();
    app.engine().toasts().show("100 Coins Added");
    app.step();
    const auto& frame = app.render().lastFrame();
    ASSERT_FALSE(frame.screenTextures.empty());
    EXPECT_EQ(frame.screenTextures.back().sprite, "ui_toast");
    // The notice's panel takes the last texture, which leaves the ad's close control just before
    // it.
    EXPECT_EQ(frame.screenTextures[frame.screenTextures.size() - 2].sprite, "ad_close");
    ASSERT_FALSE(frame.texts.empty());
    EXPECT_EQ(frame.texts.back().text, "100 Coins Added");
    // A text's order is its place among all draw calls of the frame, counted from 0. In a frame of
    // 12 calls the notice's text must be number 11, so nothing at all is drawn after it.
    EXPECT_EQ(frame.texts.back().order, frame.calls - 1);
}

}  // namespace
}  // namespace orchard::game::test
