// An ad whose image the network downloaded: once the app installed the
// network, the image becomes a sprite of the render backend before the loaded
// event is handled, and the overlay draws the ad with it.

#include <gtest/gtest.h>

#include <algorithm>

#include "../../engine/Recorder.h"
#include "../../platform/ads/InventoryServer.h"
#include "engine/Engine.h"
#include "game/ads/InstallAds.h"
#include "platform/ads/AdNetwork.h"

namespace orchard::game::test {
namespace {

TEST(AdOverlay, ADownloadedImageBecomesASpriteThatTheOverlayDraws) {
    platform::ads::test::InventoryServer server;
    ASSERT_TRUE(server.running()) << "python3 http server did not start";
    platform::ads::AdNetworkOptions options;
    options.inventory = server.url("/image/relative.json");
    options.loadDelay = std::chrono::milliseconds(0);
    options.interstitialSpacing = 0;
    platform::ads::AdNetwork network(options);
    headless::HeadlessApp app(engine::test::fixtureOptions("frame_order"));
    installAds(app.engine(), network);

    auto interstitial = network.createInterstitial("remote");
    bool spriteBeforeHandler = false;
    interstitial->onLoaded = [&] {
        spriteBeforeHandler = app.render().providedSprites().contains("ad_download:spring");
    };
    interstitial->load(platform::ads::AdRequest{});
    network.waitIdle();
    app.step();
    EXPECT_TRUE(spriteBeforeHandler);
    const auto& provided = app.render().providedSprites();
    ASSERT_TRUE(provided.contains("ad_download:spring"));
    EXPECT_NE(provided.find("ad_download:spring")->second.find("<svg"), std::string::npos);
    EXPECT_FALSE(provided.contains("ad_winter")) << "shipped sprites are not provided";

    interstitial->show();
    app.step();
    const auto& drawn = app.render().lastFrame().screenTextures;
    EXPECT_TRUE(
        std::any_of(drawn.begin(), drawn.end(), [](const auto& call) { return call.sprite == "ad_download:spring"; }));
}

}  // namespace
}  // namespace orchard::game::test
