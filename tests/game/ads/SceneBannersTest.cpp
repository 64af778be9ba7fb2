// The banners a scene puts up with its SceneBanners: the welcome screen's top
// banner, up while the scene is on and down when it is left, and none with
// advertising off.

#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "platform/Log.h"

namespace orchard::game::test {
namespace {

class SceneBannersTest : public AdsTest {};

TEST_F(SceneBannersTest, TheWelcomeScreenPutsTheTopBannerUpAndTakesItDownWhenLeft) {
    platform::LogCapture log;
    startApp(0, "loading", true);
    loadScene("welcome");
    app().step();
    settle();
    ASSERT_EQ(network().bannersOnScreen().size(), 1u);
    EXPECT_EQ(network().bannersOnScreen().front()->position(), platform::ads::AdPosition::Top);
    EXPECT_TRUE(log.contains("HandleAdLoaded event received."));
    EXPECT_EQ(app().render().lastFrame().screenTextures.end()[-2].sprite, "ad_banner_levels");

    loadScene("select_map");
    EXPECT_TRUE(network().bannersOnScreen().empty());
    loadScene("welcome");
    app().step();
    settle();
    EXPECT_EQ(network().bannersOnScreen().size(), 1u) << "a new banner at each visit";
}

TEST_F(SceneBannersTest, WithAdvertisingOffTheWelcomeScreenPutsUpNoBanner) {
    startApp(1, "loading", true);
    loadScene("welcome");
    app().step();
    settle();
    EXPECT_TRUE(network().bannersOnScreen().empty());
}

}  // namespace
}  // namespace orchard::game::test
