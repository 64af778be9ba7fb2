// Where the game offers an interstitial: at the welcome screen's play, the
// pause panel's menu and restart and the win panel's retry, next and menu;
// never at the game-over panel nor the level select. Each row taps the real
// control on the real scene with an interstitial loaded and checks that the
// control did its own work and whether an ad came up.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "AdsTestSupport.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/levels/DefaultLevels.h"
#include "game/session/GameSession.h"
#include "platform/ads/AdNetwork.h"
#include "ScreensTestSupport.h"

namespace orchard::game::test {
namespace {

struct Place {
    const char* name;
    /// The scene the place is on, entered from the loading scene as in the game.
    const char* scene;
    /// Brings the scene to the place (opens a panel); may be empty.
    std::function<void(headless::HeadlessApp&)> reach;
    /// The panel holding the control, or empty for a root object.
    const char* panel;
    /// The control tapped; empty: the scene leaves by itself.
    const char* control;
    /// The scene the control leads to.
    const char* leadsTo;
    bool offersInterstitial;
};

void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

void startLevel(headless::HeadlessApp& app) {
    app.stepSeconds(2.8f);  // past the start delay
    ASSERT_TRUE(session(app.engine()).play.flow.started());
}

void pause(headless::HeadlessApp& app) {
    ASSERT_NO_FATAL_FAILURE(startLevel(app));
    app.pressBack();
    app.step();
    ASSERT_TRUE(session(app.engine()).play.flow.paused());
}

/// Ends the level at once with `score`, then waits for its panel.
void endWith(headless::HeadlessApp& app, int score, const char* panel) {
    ASSERT_NO_FATAL_FAILURE(startLevel(app));
    session(app.engine()).play.levelInPlay.restartScore(model::LevelScore(score));
    session(app.engine()).play.secondsLeft = 0.05f;
    ASSERT_TRUE(app.stepUntil([&] { return app.world().find(panel) && app.world().find(panel)->activeSelf(); }, 60));
    app.step();
}

void win(headless::HeadlessApp& app) { ASSERT_NO_FATAL_FAILURE(endWith(app, 100000, "WinUI")); }
void lose(headless::HeadlessApp& app) { ASSERT_NO_FATAL_FAILURE(endWith(app, 0, "GameOverUI")); }

class AdPlacement : public AdsTest, public ::testing::WithParamInterface<Place> {};

TEST_P(AdPlacement, AnInterstitialComesUpExactlyWhereTheGameOffersOne) {
    const Place& place = GetParam();
    playState().level = 1;
    playState().levels = std::make_shared<LevelList>(buildDefaultLevels());
    startApp(0, "loading", true);
    loadScene(place.scene);
    settle();
    ASSERT_TRUE(controller().isInterstitialReady());
    if (place.reach) {
        ASSERT_NO_FATAL_FAILURE(place.reach(app()));
    }
    ASSERT_FALSE(adOpen());

    if (place.control[0] != '\0') {
        engine::GameObject* holder = place.panel[0] != '\0' ? app().world().find(place.panel) : nullptr;
        engine::GameObject& control =
            holder != nullptr ? childNamed(*holder, place.control) : *app().world().find(place.control);
        test::tap(app(), control);
    } else {
        app().step();
    }
    EXPECT_EQ(adOpen(), place.offersInterstitial);
    app().step();
    EXPECT_EQ(app().engine().scenes().activeScene(), place.leadsTo) << "the control did its own work too";
}

INSTANTIATE_TEST_SUITE_P(Places, AdPlacement,
                         ::testing::Values(Place{"WelcomePlay", "welcome", {}, "", "play", "select_map", true},
                                           Place{"PauseMenu", "play", pause, "PauseUI", "menu", "welcome", true},
                                           Place{"PauseRestart", "play", pause, "PauseUI", "restart", "play", true},
                                           Place{"WinRetry", "play", win, "WinUI", "retry", "play", true},
                                           Place{"WinNext", "play", win, "WinUI", "next", "play", true},
                                           Place{"WinMenu", "play", win, "WinUI", "menu", "welcome", true},
                                           Place{"GameOverMenu", "play", lose, "GameOverUI", "menu", "welcome", false},
                                           Place{"GameOverRestart", "play", lose, "GameOverUI", "restart", "play",
                                                 false},
                                           Place{"LevelSelectOpensItsLevel", "select_map", {}, "", "", "play", false}),
                         [](const ::testing::TestParamInfo<Place>& row) { return std::string(row.param.name); });

class FirstInterstitialOfARun : public AdsTest {};

TEST_F(FirstInterstitialOfARun, WaitsForTheSpacingLikeTheOthers) {
    interstitialSpacing = platform::ads::AdNetworkOptions{}.interstitialSpacing;
    playState().level = 1;
    playState().levels = std::make_shared<LevelList>(buildDefaultLevels());
    startApp(0, "loading", true);
    loadScene("welcome");
    settle();
    ASSERT_TRUE(controller().isInterstitialReady());
    test::tap(app(), *app().world().find("play"));
    EXPECT_FALSE(adOpen()) << "the first play of a launch, before anything has been played";
    app().step();
    EXPECT_EQ(app().engine().scenes().activeScene(), "select_map");

    app().stepSeconds(120.0f);
    loadScene("play");
    win(app());
    test::tap(app(), childNamed(*app().world().find("WinUI"), "next"));
    EXPECT_TRUE(adOpen()) << "two minutes of play later, the loaded one shows";
}

}  // namespace
}  // namespace orchard::game::test
