// What the player sees of the ads in the real play scene: an open ad covers
// the window above everything and takes every input, and the level's clock
// stands still under it; banners sit at their edges, scaled with the window.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AdsTestSupport.h"
#include "engine/Camera.h"
#include "engine/ui/Text.h"
#include "game/ads/AdOverlay.h"
#include "game/core/LevelSetup.h"
#include "game/levels/DefaultLevels.h"
#include "game/screens/FullScreenAd.h"

namespace orchard::game::test {
namespace {

// The tests run the real play scene at level 1, open ads or banners over it and compare the
// level's state, the drawn textures and the played sounds. startPlay brings the scene to the point
// where the board takes input and the countdown runs, and drawn gives the last frame's sprite
// names. Ads come at the end of the draw list, so the tests index it from the back and do not
// depend on how much the scene draws.
class AdOverlayInPlay : public AdsTest {
protected:
    // The level and its list are set before startApp, whose first frame already enters the scene.
    // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    void startPlay() {
        playState().level = 1;
        playState().levels = std::make_shared<LevelList>(buildDefaultLevels());
        startApp(0, "play", true);
        settle();
        app().stepSeconds(2.8f);  // past the start delay: touch and countdown are live
        ASSERT_TRUE(playState().flow.started());
    }
    /// The screen textures of the last frame, in the order they were drawn.
    std::vector<std::string> drawn() {
        std::vector<std::string> names;
        for (const auto& call : app().render().lastFrame().screenTextures) names.push_back(call.sprite);
        return names;
    }
    /// A press on the board, in the middle of its bottom row.
    void pressBoard() { app().pressWorld({0.0f, -4.0f}); }
};

TEST_F(AdOverlayInPlay, AnOpenInterstitialTakesEveryInputAndTheCountdownStandsStill) {
    ASSERT_NO_FATAL_FAILURE(startPlay());
    showFullScreenAd(app().engine());
    ASSERT_TRUE(adOpen());
    // Read with the ad already open, so no frame of play lies between this value and the checks
    // under the ad.
    const float countdown = playState().secondsLeft;
    pressBoard();
    app().step();
    EXPECT_TRUE(playState().chain.empty()) << "the board saw no press";
    app().releaseWorld({0.0f, -4.0f});
    app().pressBack();
    app().step();
    EXPECT_FALSE(playState().flow.paused()) << "the back key went to the ad, which cannot close yet";
    EXPECT_TRUE(adOpen());
    EXPECT_EQ(playState().secondsLeft, countdown);

    const std::vector<std::string> names = drawn();
    // Guards the indexing from the end below, which would reach before the start of a shorter
    // list.
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(names.end() - 5, names.end()),
              (std::vector<std::string>{"fade", "ad_levels", "ad_mark", "digit_3", "ad_close"}))
        << "the ad is drawn last, above the scene, with its mark";
    const auto& calls = app().render().lastFrame().screenTextures;
    // Counted from the back: -1 the close control, -2 the digit, -3 the mark, -4 the card, -5 the
    // cover.
    const engine::ScreenRect card = calls.end()[-4].rect;
    const engine::ScreenRect mark = calls.end()[-3].rect;
    // Screen y grows upwards, so a high y means near the top. For a card 300 wide and 500 high,
    // the mark must end within the left 100 and start above 400.
    EXPECT_TRUE(mark.x > card.x && mark.x + mark.width < card.x + card.width / 3 &&
                mark.y + mark.height < card.y + card.height && mark.y > card.y + card.height * 0.8f)
        << "the mark sits inside the card's top left corner";

    closeInterstitial();
    EXPECT_FALSE(adOpen());
    // closeInterstitial steps more than 3 s; the tolerance leaves room only for a frame of play
    // after the close.
    EXPECT_NEAR(playState().secondsLeft, countdown, 0.02f) << "the ad took no time of the level";
    pressBoard();
    app().step();
    EXPECT_EQ(playState().chain.size(), 1u) << "the board has its input back";
    EXPECT_LT(playState().secondsLeft, countdown) << "and its clock runs again";
}

TEST_F(AdOverlayInPlay, TheStartDelayWaitsWhileAnAdIsOpenAndTheVideoKeepsItsOwnTime) {
    // startPlay is not used because it would run past the start delay that is under test.
    playState().level = 1;
    playState().levels = std::make_shared<LevelList>(buildDefaultLevels());
    startApp(0, "play", true);
    settle();
    app().stepSeconds(1.0f);
    // An interstitial first, then a video. Together they stay open for about 14 s, several times
    // the start delay, so a delay that ran on under either would be over by the checks.
    for (const bool video : {false, true}) {
        if (video) {
            gameSession().ads.controller->showRewarded();
            ASSERT_TRUE(adOpen());
            app().stepSeconds(6.1f);
            EXPECT_FALSE(adOpen()) << "the video played its 6 s to the end under a standing clock";
            EXPECT_EQ(coins(), 100);
        } else {
            showFullScreenAd(app().engine());
            ASSERT_TRUE(adOpen());
            app().stepSeconds(5.0f);
            closeInterstitial();
            ASSERT_FALSE(adOpen());
        }
        EXPECT_FALSE(playState().flow.started()) << "about 1 s of the 2.7 s start delay has passed";
        EXPECT_EQ(playState().secondsLeft, playState().timeLimit);
    }
    // Play adds up to 1 + 0.1 + 1.5 s, the 0.1 left over after the 6 s video. With a few single
    // frames on top, that is still under 2.7 s; the next 0.3 s goes past it.
    app().stepSeconds(1.5f);
    EXPECT_FALSE(playState().flow.started());
    app().stepSeconds(0.3f);
    EXPECT_TRUE(playState().flow.started()) << "2.7 s of play after the scene began";
}

TEST_F(AdOverlayInPlay, TheCountdownOfAnInterstitialFallsToItsClose) {
    ASSERT_NO_FATAL_FAILURE(startPlay());
    showFullScreenAd(app().engine());
    app().step();
    // The digit is drawn just before the close control, so it is second from the end while the
    // countdown runs.
    EXPECT_EQ(drawn().end()[-2], "digit_3");
    app().stepSeconds(1.0f);
    EXPECT_EQ(drawn().end()[-2], "digit_2");
    app().stepSeconds(2.0f);
    EXPECT_EQ(drawn().back(), "ad_close");
    EXPECT_EQ(app().render().lastFrame().screenTextures.back().color.a, 1.0f) << "the close control is live";
}

TEST_F(AdOverlayInPlay, ARewardedVideoShowsItsProgressAndCountdown) {
    ASSERT_NO_FATAL_FAILURE(startPlay());
    gameSession().ads.controller->showRewarded();
    // 3.1 s into the 6 s video leaves 2.9 s, which the countdown shows as digit_3.
    app().stepSeconds(3.1f);
    const auto& calls = app().render().lastFrame().screenTextures;
    std::vector<std::string> names = drawn();
    ASSERT_GE(names.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(names.end() - 7, names.end()),
              (std::vector<std::string>{"fade", "ad_progress_track", "time_bar", "ad_levels", "ad_mark", "digit_3",
                                        "ad_close"}));
    const auto& track = calls.end()[-6];
    const auto& bar = calls.end()[-5];
    // The bar is measured against its track, so the check holds at any window size: 3.1 / 6 is
    // about 0.52 of the track's width.
    EXPECT_NEAR(bar.rect.width / track.rect.width, 3.1f / 6.0f, 0.01f) << "3.1 of 6 s played";
}

TEST_F(AdOverlayInPlay, ARewardedVideoIsHeardOnlyWhileTheSoundFlagIsOn) {
    ASSERT_NO_FATAL_FAILURE(startPlay());
    for (const bool sound : {true, false}) {
        gameSession().sound = sound;
        // Besides running a frame with the new flag, this lets the video requested after the
        // previous one closed finish loading for the second pass.
        settle();
        // Without this the silent pass would still count the ticks and the chime of the pass
        // before it.
        app().audio().clearCalls();
        gameSession().ads.controller->showRewarded();
        ASSERT_TRUE(adOpen());
        app().stepSeconds(6.1f);
        EXPECT_EQ(app().audio().playCount("click"), sound ? 5 : 0) << "a tick at 5, 4, 3, 2 and 1 s left";
        EXPECT_EQ(app().audio().playCount("star"), sound ? 1 : 0) << "a chime at the end";
        ASSERT_FALSE(adOpen()) << "a finished video closes by itself";
    }
}

TEST_F(AdOverlayInPlay, BannersSitAtTheirEdgesScaledWithTheWindow) {
    ASSERT_NO_FATAL_FAILURE(startPlay());
    // Banner 2 loads hidden until it has been shown once, so it is shown here for the loads below
    // to be visible.
    controller().showBanner2();
    client().requestBanner1();
    client().requestBanner2();
    settle();
    const auto& calls = app().render().lastFrame().screenTextures;
    ASSERT_GE(calls.size(), 4u);
    // 540 px wide: a 320 × 50 banner at 1.5 px per unit, centred, each with
    // its mark as a tab on its inner edge, clear of its picture.
    EXPECT_EQ(calls.end()[-4].sprite, "ad_banner_levels");
    // 320 × 1.5 is 480 and 50 × 1.5 is 75; centring leaves (540 - 480) / 2 = 30 on each side. The
    // mark starts at y 75, on the banner's upper edge.
    EXPECT_EQ(calls.end()[-4].rect, (engine::ScreenRect{30, 0, 480, 75}));
    EXPECT_EQ(calls.end()[-3].sprite, "ad_mark");
    EXPECT_EQ(calls.end()[-3].rect, (engine::ScreenRect{37.5f, 75, 52.5f, 30}));
    EXPECT_EQ(calls.end()[-2].sprite, "ad_banner_rate_us");
    // The top banner starts at 960 - 75 = 885, and its mark hangs below it from 885 - 30 = 855.
    EXPECT_EQ(calls.end()[-2].rect, (engine::ScreenRect{30, 885, 480, 75}));
    EXPECT_EQ(calls.end()[-1].sprite, "ad_mark");
    EXPECT_EQ(calls.end()[-1].rect, (engine::ScreenRect{37.5f, 855, 52.5f, 30}));

    // A press on a banner is the banner's, not the board's.
    app().pressScreen({270, 30});
    // The pressed point lies inside the bottom banner, which spans x 30 to 510 and y 0 to 75.
    app().step();
    EXPECT_TRUE(playState().chain.empty());

    // A full-screen ad covers everything of the game, the banners too.
    controller().showFullScreenAd();
    app().step();
    ASSERT_TRUE(adOpen());
    const std::vector<std::string> names = drawn();
    // The banners are left out of the frame altogether, not drawn and then covered.
    EXPECT_EQ(std::count(names.begin(), names.end(), "ad_banner_levels"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "ad_banner_rate_us"), 0);
    const auto& covered = app().render().lastFrame().screenTextures;
    const auto cover =
        std::find_if(covered.begin(), covered.end(), [](const auto& call) { return call.sprite == "fade"; });
    ASSERT_NE(cover, covered.end());
    EXPECT_EQ(cover->color.a, 1.0f) << "nothing of the game shows through";
}

}  // namespace
}  // namespace orchard::game::test
