// An ad whose image the network downloaded: the engine makes it a sprite of
// the render backend before the loaded event is handled, and the overlay draws
// the ad with it.

#include <gtest/gtest.h>

#include <algorithm>

#include "../platform/ads/InventoryServer.h"
#include "engine/Engine.h"
#include "platform/ads/AdNetwork.h"
#include "Recorder.h"

namespace orchard::engine::test {
namespace {

TEST(EngineAds, ADownloadedImageBecomesASpriteThatTheOverlayDraws) {
    platform::ads::test::InventoryServer server;
    ASSERT_TRUE(server.running()) << "python3 http server did not start";
    headless::HeadlessOptions options = fixtureOptions("frame_order");
    platform::ads::AdNetworkOptions network;
    network.inventory = server.url("/image/relative.json");
    network.loadDelay = std::chrono::milliseconds(0);
    options.adNetwork = network;
    headless::HeadlessApp app(options);

    auto interstitial = app.adNetwork()->createInterstitial("remote");
    bool spriteBeforeHandler = false;
    interstitial->OnAdLoaded = [&] {
        spriteBeforeHandler = app.render().providedSprites().contains("ad_download:spring");
    };
    interstitial->LoadAd(platform::ads::AdRequest::Builder().Build());
    app.adNetwork()->waitIdle();
    app.step();
    EXPECT_TRUE(spriteBeforeHandler);
    const auto& provided = app.render().providedSprites();
    ASSERT_TRUE(provided.contains("ad_download:spring"));
    EXPECT_NE(provided.find("ad_download:spring")->second.find("<svg"), std::string::npos);
    EXPECT_FALSE(provided.contains("ad_winter")) << "shipped sprites are not provided";

    interstitial->Show();
    app.step();
    const auto& drawn = app.render().lastFrame().screenTextures;
    EXPECT_TRUE(
        std::any_of(drawn.begin(), drawn.end(), [](const auto& call) { return call.sprite == "ad_download:spring"; }));
}

}  // namespace
}  // namespace orchard::engine::test
