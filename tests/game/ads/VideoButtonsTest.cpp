// The screens' video buttons on the real scenes with our ad network: the
// welcome screen's "Ads" button plays the same rewarded video as the cash-out
// form's "Free coins", a finished video pays 100 coins, and one closed early
// pays nothing and tells the player why.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "AdsTestSupport.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/World.h"
#include "game/screens/WelcomeScreen.h"

namespace orchard::game::test {
namespace {

/// The cash-out form's "Free coins" button.
constexpr engine::Vec2 kCashOutVideoButton{1.15f, -2.6f};

/// Where the welcome screen's video button is: the "Ads" object with a
/// picture (the persistent advertising object has the same name).
engine::Vec2 videoButtonOf(headless::HeadlessApp& app) {
    for (const engine::GameObject* object : app.world().objects())
        if (object->name() == "Ads" && object->getComponent<engine::SpriteRenderer>() != nullptr)
            return object->worldPosition().xy();
    ADD_FAILURE() << "welcome has no video button";
    return {};
}

struct VideoButton {
    const char* scene;
    /// The text widget that shows the balance on that screen.
    const char* balance;
};

void PrintTo(const VideoButton& button, std::ostream* out) { *out << button.scene; }

class VideoButtons : public AdsTest, public ::testing::WithParamInterface<VideoButton> {
protected:
    /// Taps the video button of the screen of this case.
    void pressVideoButton() {
        const engine::Vec2 at = std::string(GetParam().scene) == "welcome" ? videoButtonOf(app()) : kCashOutVideoButton;
        app().pressWorld(at);
        app().step();
        app().releaseWorld(at);
        app().step();
    }
};

TEST_P(VideoButtons, PlayTheRewardedVideoAndTheShownBalanceGrows) {
    const VideoButton& button = GetParam();
    // The advertising object is made by the first scene a run opens and stays.
    startApp(0, "loading", true);
    loadScene(button.scene);
    settle();
    ASSERT_FALSE(adOpen());
    pressVideoButton();
    ASSERT_TRUE(adOpen()) << "the video button opens the rewarded video";
    EXPECT_EQ(network().fullScreen().format(), platform::ads::AdFormat::RewardedVideo);
    app().stepSeconds(6.1f);
    EXPECT_FALSE(adOpen());
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(toast(), "100 Coins Added");
    app().step();
    EXPECT_EQ(app().world().find(button.balance)->getComponent<engine::ui::Text>()->text, "100");
}

TEST_P(VideoButtons, AVideoClosedBeforeItsEndPaysNothingAndSaysWhy) {
    const VideoButton& button = GetParam();
    startApp(0, "loading", true);
    loadScene(button.scene);
    settle();
    pressVideoButton();
    ASSERT_TRUE(adOpen());
    app().stepSeconds(2.0f);
    app().pressBack();
    app().step(2);
    ASSERT_FALSE(adOpen()) << "closed with the back key";
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(toast(), "Watch the whole video to get 100 coins");
    EXPECT_EQ(app().world().find(button.balance)->getComponent<engine::ui::Text>()->text, "0");

    // The next one, watched to its end, pays and says only that.
    settle();
    pressVideoButton();
    ASSERT_TRUE(adOpen());
    app().stepSeconds(6.1f);
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(toast(), "100 Coins Added");
}

INSTANTIATE_TEST_SUITE_P(Screens, VideoButtons,
                         ::testing::Values(VideoButton{"welcome", "Coins"}, VideoButton{"cashout", "balance"}),
                         [](const ::testing::TestParamInfo<VideoButton>& param) {
                             return std::string(param.param.scene);
                         });

}  // namespace
}  // namespace orchard::game::test
