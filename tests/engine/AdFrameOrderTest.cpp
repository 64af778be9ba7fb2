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

TEST(EngineAds, WaitingAdEventsAreHandledBeforeTheFramesStartAndFrameSteps) {
    headless::HeadlessOptions options = fixtureOptions("frame_order");
    const char* root = std::getenv("ORCHARD_SOURCE_DIR");
    platform::ads::AdNetworkOptions network;
    network.inventory =
        (std::filesystem::path(root != nullptr ? root : ".") / "assets" / "ads" / "house.json").string();
    network.loadDelay = std::chrono::milliseconds(0);
    options.adNetwork = network;
    headless::HeadlessApp app(options);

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
    callLog().clear();
    app.step();
    const auto& drawn = app.render().lastFrame().screenTextures;
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().sprite, "ad_close") << "the open ad is the last thing drawn";
}

}  // namespace
}  // namespace orchard::engine::test
