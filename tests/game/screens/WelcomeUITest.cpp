// The welcome screen on its real scene: the stored sound setting applied at
// start, the sound control, the play control, the coin balance, the back key
// and the "Ads" button.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/World.h"
#include "game/core/GlobalValues.h"
#include "game/RegisterGameComponents.h"
#include "game/screens/WelcomeUI.h"
#include "game/session/GameSession.h"
#include "game/shell/TraverseScreenScript.h"
#include "platform/Log.h"
#include "ScreensTestSupport.h"

namespace orchard::game::test {
namespace {

// Runs the "welcome" scene in a headless app and checks each control by what it leaves in the
// scene, the session, the preferences and the scene manager. A case calls open() first, since the
// lookup helpers read the app it creates. Taps and presses feed input and a step lets the screen
// act on it. A scene change is only requested at first, so a case can read it as pending before
// another step carries it out.
class WelcomeScreen : public ::testing::Test {
protected:
    /// The session of this case, shared by every app it starts.
    GameSession& gameSession() const { return *session_; }
    PlayState& playState() const { return session_->play; }

    /// Opens "welcome" with the stored "Sound" and "Coins" given (absent when empty).
    headless::HeadlessApp& open(std::optional<int> sound = std::nullopt, std::optional<int> coins = std::nullopt) {
        headless::HeadlessOptions options;
        options.firstScene = "welcome";
        options.registerComponents = registerGameComponents;
        options.game = session_;
        app_ = std::make_unique<headless::HeadlessApp>(std::move(options));
        // Stored values go in after the app is built but before its first step, because the screen
        // reads them as it starts in that step.
        if (sound) app_->preferences().setInt("Sound", *sound);
        if (coins) app_->preferences().setInt("Coins", *coins);
        app_->step();
        return *app_;
    }

    engine::GameObject& named(const char* name) const {
        engine::GameObject* found = nullptr;
        // Inactive objects are found too, which lets a case ask for "soundoff" while it is hidden.
        // With several objects of one name, the last one listed is returned.
        for (engine::GameObject* candidate : app_->world().objects())
            if (candidate->name() == name) found = candidate;
        // Throwing keeps the returned reference valid, and it is also how a case proves that an
        // object has gone.
        if (found == nullptr) throw std::logic_error(std::string("welcome has no ") + name);
        return *found;
    }
    WelcomeUI& screen() const { return *named("Canvas").getComponent<WelcomeUI>(); }
    bool soundEffMuted() const { return named("SoundEff").getComponent<engine::AudioSource>()->mute; }
    std::string coinsShown() const { return screen().Coins.get()->text; }
    // The default of -1 tells a missing setting apart from a stored 0.
    int storedSound() const { return app_->preferences().getInt("Sound", -1); }

    // Created with the fixture, so a case can fill the session before open() hands it to the app.
    std::shared_ptr<GameSession> session_ = std::make_shared<GameSession>();
    std::unique_ptr<headless::HeadlessApp> app_;
};

TEST_F(WelcomeScreen, FirstStartHasSoundOnAndNoCoins) {
    // A target left over from earlier play; the 0 expected further down shows that opening the
    // screen clears it.
    playState().TargetScore = 500;
    open();
    EXPECT_TRUE(screen().SoundFLag);
    EXPECT_TRUE(gameSession().sound);
    EXPECT_TRUE(named("sound").activeSelf());
    EXPECT_FALSE(named("soundoff").activeSelf());
    EXPECT_FALSE(soundEffMuted());
    EXPECT_EQ(coinsShown(), "0");
    EXPECT_EQ(playState().TargetScore, 0);
    EXPECT_TRUE(named("soundb").survivesSceneLoads());
}

class StoredSoundOff : public WelcomeScreen, public ::testing::WithParamInterface<int> {};

TEST_P(StoredSoundOff, StartsWithSoundOff) {
    open(GetParam());
    EXPECT_FALSE(screen().SoundFLag);
    EXPECT_FALSE(gameSession().sound);
    EXPECT_TRUE(named("soundoff").activeSelf());
    EXPECT_FALSE(named("sound").activeSelf());
    EXPECT_TRUE(soundEffMuted());
}

// 0 is what the sound control stores for off. 2 is neither of the two values it stores, and must
// start silent as well.
INSTANTIATE_TEST_SUITE_P(Screens, StoredSoundOff, ::testing::Values(0, 2));

TEST_F(WelcomeScreen, TheSoundControlTogglesAndStoresTheSetting) {
    open();
    // With nothing stored the screen starts with sound on, so the first tap stores 0 and the
    // second stores 1.
    tap(*app_, named("SoundControl"));
    EXPECT_EQ(storedSound(), 0);
    EXPECT_FALSE(gameSession().sound);
    EXPECT_TRUE(soundEffMuted());
    EXPECT_TRUE(named("soundoff").activeSelf());
    EXPECT_FALSE(named("sound").activeSelf());

    tap(*app_, named("SoundControl"));
    EXPECT_EQ(storedSound(), 1);
    EXPECT_TRUE(gameSession().sound);
    EXPECT_FALSE(soundEffMuted());
    EXPECT_TRUE(named("sound").activeSelf());
    EXPECT_FALSE(named("soundoff").activeSelf());
}

TEST_F(WelcomeScreen, PlayWithSoundOnClicksOverTheSceneSwitchForAShortWhile) {
    open();
    // Press and release are separate here, with a frame after each, so that the pressed look can
    // be seen in between.
    app_->pressWorld(pointOf(named("play")));
    app_->step();
    EXPECT_TRUE(named("play_pressed").activeSelf()) << "the pressed look shows while the finger is down";
    app_->releaseWorld(pointOf(named("play")));
    app_->step();
    EXPECT_EQ(app_->engine().scenes().pendingScene(), std::optional<std::string>("select_map"));
    EXPECT_EQ(app_->audio().playCount("click"), 1);

    // The level select is not part of this test: stay here and watch the click's object go.
    app_->engine().scenes().takePending();
    // The click's object is still there after 0.25 s and gone after a further 0.1 s, so its
    // removal has to fall between these two points.
    app_->stepSeconds(0.25f);
    EXPECT_NO_THROW(named("soundb"));
    app_->stepSeconds(0.1f);
    EXPECT_THROW(named("soundb"), std::logic_error);
}

TEST_F(WelcomeScreen, PlayWithSoundOffStillLoadsTheLevelSelectWithoutAClick) {
    open(0);
    tap(*app_, named("play"));
    EXPECT_EQ(app_->engine().scenes().pendingScene(), std::optional<std::string>("select_map"));
    EXPECT_EQ(app_->audio().playCount("click"), 0);
    app_->engine().scenes().takePending();
    // Half a second is longer than the 0.35 s within which a played click's object is gone, so
    // finding it here means no removal was started.
    app_->stepSeconds(0.5f);
    EXPECT_NO_THROW(named("soundb")) << "an unplayed click is neither played nor removed";
}

TEST_F(WelcomeScreen, TheBackKeyQuitsAlsoWhileAButtonIsHeld) {
    open();
    app_->pressWorld(pointOf(named("play")));
    app_->step();
    // Holding the play button must not quit by itself; checking this first ties the later quit to
    // the back key.
    EXPECT_FALSE(app_->engine().quitRequested());
    app_->pressBack();
    app_->step();
    EXPECT_TRUE(app_->engine().quitRequested());
}

TEST_F(WelcomeScreen, TheAdsButtonOnlyLogs) {
    open();
    // Capturing starts after the screen has opened, so the single line expected below can only
    // come from the tap.
    platform::LogCapture log;
    tap(*app_, named("Ads"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines().front(), "Ads");
    EXPECT_FALSE(app_->engine().scenes().pendingScene().has_value());
}

TEST_F(WelcomeScreen, TheBalanceFollowsTheStoredCoinsWithinAFrame) {
    open(std::nullopt, 1340);
    EXPECT_EQ(coinsShown(), "1340");
    // The preference is changed behind the screen's back, so the new text after one step shows
    // that the label is refreshed while running, not just at start.
    app_->preferences().setInt("Coins", 1440);
    app_->step();
    EXPECT_EQ(coinsShown(), "1440");
}

}  // namespace
}  // namespace orchard::game::test
