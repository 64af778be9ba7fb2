// The welcome screen on its real scene: the stored sound setting applied at
// start, the sound control, the play control, the pressed looks, the coin
// balance, the back key and the "Ads" button without an ad controller.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "../StepFailureWatch.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/World.h"
#include "game/core/LevelSetup.h"
#include "game/screens/WelcomeScreen.h"
#include "game/session/GameSession.h"
#include "launch/HeadlessGame.h"
#include "platform/Log.h"
#include "ScreensTestSupport.h"

namespace orchard::game::test {
namespace {

// Runs the welcome scene in a headless app and looks at its objects by name. open() has to come
// first, because the other helpers read the app it creates. The session belongs to the fixture and
// not to the app, so a case can prepare it before opening and inspect it afterwards. Objects are
// looked up anew on each call, so a result reflects the frame just run, and a missing object shows
// up as an exception.
class WelcomeScreenTest : public ::testing::Test {
protected:
    // Declared before the session and the app, so it is destroyed after both of them.
    StepFailureWatch stepFailures;

    /// The session of this case, shared by every app it starts.
    GameSession& gameSession() const { return *session_; }
    PlayState& playState() const { return session_->play; }

    /// Opens "welcome" with the stored "Sound" and "Coins" given (absent when empty).
    headless::HeadlessApp& open(std::optional<int> sound = std::nullopt, std::optional<int> coins = std::nullopt) {
        headless::HeadlessOptions options = launch::headlessGame(session_, 1);
        options.firstScene = "welcome";
        // Calling open() again builds the new app before the old one is destroyed, and both use
        // the same session.
        app_ = std::make_unique<headless::HeadlessApp>(std::move(options));
        // Preferences are written before the first step so that the screen finds them when it
        // starts. A value not given is not written, which is how a first start is tested.
        if (sound) app_->preferences().setInt("Sound", *sound);
        if (coins) app_->preferences().setInt("Coins", *coins);
        app_->step();
        return *app_;
    }

    // The loop does not stop at a match, so among objects of the same name the last one is
    // returned. Inactive objects are found too, which the checks on hidden looks depend on.
    engine::GameObject& named(const char* name) const {
        engine::GameObject* found = nullptr;
        for (engine::GameObject* candidate : app_->world().objects())
            if (candidate->name() == name) found = candidate;
        if (found == nullptr) throw std::logic_error(std::string("welcome has no ") + name);
        return *found;
    }
    WelcomeScreen& screen() const { return *named("Canvas").getComponent<WelcomeScreen>(); }
    bool soundEffMuted() const { return named("SoundEff").getComponent<engine::AudioSource>()->muted; }
    std::string coinsShown() const { return screen().coinsText.get()->text; }
    // The fallback -1 tells "nothing stored" apart from a stored 0.
    int storedSound() const { return app_->preferences().getInt("Sound", -1); }

    std::shared_ptr<GameSession> session_ = std::make_shared<GameSession>();
    std::unique_ptr<headless::HeadlessApp> app_;
};

TEST_F(WelcomeScreenTest, FirstStartHasSoundOnAndNoCoins) {
    // A leftover value is planted here so that the 0 expected below proves that opening the screen
    // clears it.
    playState().targetScore = 500;
    open();
    EXPECT_TRUE(screen().soundOn);
    EXPECT_TRUE(gameSession().sound);
    EXPECT_TRUE(named("sound").activeSelf());
    EXPECT_FALSE(named("soundoff").activeSelf());
    EXPECT_FALSE(soundEffMuted());
    EXPECT_EQ(coinsShown(), "0");
    EXPECT_EQ(playState().targetScore, 0);
    EXPECT_TRUE(named("soundb").survivesSceneLoads());
}

class StoredSoundOff : public WelcomeScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(StoredSoundOff, StartsWithSoundOff) {
    open(GetParam());
    EXPECT_FALSE(screen().soundOn);
    EXPECT_FALSE(gameSession().sound);
    EXPECT_TRUE(named("soundoff").activeSelf());
    EXPECT_FALSE(named("sound").activeSelf());
    EXPECT_TRUE(soundEffMuted());
}

// The value 2 covers a stored number that is neither 0 nor 1: it starts with the sound off, just
// as 0 does.
INSTANTIATE_TEST_SUITE_P(Screens, StoredSoundOff, ::testing::Values(0, 2));

TEST_F(WelcomeScreenTest, TheSoundControlTogglesAndStoresTheSetting) {
    // Nothing is stored, so the sound starts on. The first tap therefore stores 0 and the second
    // stores 1.
    open();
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

TEST_F(WelcomeScreenTest, PlayWithSoundOnClicksOverTheSceneSwitchForAShortWhile) {
    open();
    // Press and release are split over two frames here, instead of using tap(), so that the
    // pressed look can be checked in between.
    app_->pressWorld(pointOf(named("play")));
    app_->step();
    EXPECT_TRUE(named("play_pressed").activeSelf()) << "the pressed look shows while the finger is down";
    app_->releaseWorld(pointOf(named("play")));
    app_->step();
    EXPECT_EQ(app_->engine().scenes().pendingScene(), std::optional<std::string>("select_map"));
    EXPECT_EQ(app_->audio().playCount("click"), 1);

    // The level select is not part of this test: stay here and watch the click's object go.
    app_->engine().scenes().takePending();
    // The object must still be there after 0.25 s and be gone after 0.35 s, so its removal has to
    // fall between these two times.
    app_->stepSeconds(0.25f);
    // named() throws when nothing matches, so this line and the EXPECT_THROW below test whether
    // the object exists.
    EXPECT_NO_THROW(named("soundb"));
    app_->stepSeconds(0.1f);
    EXPECT_THROW(named("soundb"), std::logic_error);
}

TEST_F(WelcomeScreenTest, PlayWithSoundOffStillLoadsTheLevelSelectWithoutAClick) {
    open(0);
    tap(*app_, named("play"));
    EXPECT_EQ(app_->engine().scenes().pendingScene(), std::optional<std::string>("select_map"));
    EXPECT_EQ(app_->audio().playCount("click"), 0);
    app_->engine().scenes().takePending();
    // Half a second is longer than the 0.35 s by which a played click has gone, so an object still
    // present was not scheduled for removal.
    app_->stepSeconds(0.5f);
    EXPECT_NO_THROW(named("soundb")) << "an unplayed click is neither played nor removed";
}

TEST_F(WelcomeScreenTest, TheBackKeyQuitsAlsoWhileAButtonIsHeld) {
    open();
    app_->pressWorld(pointOf(named("play")));
    app_->step();
    // Checked before the back key, so that the quit below cannot come from the press on "play".
    EXPECT_FALSE(app_->engine().quitRequested());
    app_->pressBack();
    app_->step();
    EXPECT_TRUE(app_->engine().quitRequested());
}

TEST_F(WelcomeScreenTest, EachButtonShowsItsPressedLookWhichStaysAfterTheLift) {
    // `sound` is the stored setting to open with. It also decides which of the two sound buttons
    // is active: "sound" with 1, "soundoff" with 0.
    struct Look {
        const char* button;
        int sound;
        const char* pressed;
    };
    // "sound" is pressed by showing the look of sound off (soundButton element 1).
    for (const Look look :
         {Look{"sound", 1, "soundoff"}, Look{"soundoff", 0, "soundoff_pressed"}, Look{"play", 1, "play_pressed"}}) {
        SCOPED_TRACE(look.button);
        // Each pass needs a fresh app, because the look shown in the pass before stays visible.
        open(look.sound);
        EXPECT_FALSE(named(look.pressed).activeSelf());
        app_->pressWorld(pointOf(named(look.button)));
        app_->step();
        EXPECT_TRUE(named(look.pressed).activeSelf());
        // Slid onto the logo and lifted there: nothing fires, and this screen
        // never hides a pressed look by itself.
        app_->moveWorld(pointOf(named("logo")));
        app_->step();
        app_->releaseWorld(pointOf(named("logo")));
        app_->step();
        EXPECT_TRUE(named(look.pressed).activeSelf());
        EXPECT_FALSE(app_->engine().scenes().pendingScene().has_value());
        // An unchanged setting proves that the sound button did not toggle when the finger was
        // lifted elsewhere.
        EXPECT_EQ(storedSound(), look.sound);
    }
}

TEST_F(WelcomeScreenTest, WithoutAnAdControllerTheVideoButtonOnlyLogs) {
    open();
    // The capture begins after open(), so lines logged while the scene starts do not count towards
    // the single line expected.
    platform::LogCapture log;
    tap(*app_, named("Ads"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines().front(), "Ads");
    EXPECT_FALSE(app_->engine().scenes().pendingScene().has_value());
}

TEST_F(WelcomeScreenTest, SevenDigitsOfBalanceFitBetweenTheCoinAndThePayoutButton) {
    open(std::nullopt, 9999999);
    ASSERT_EQ(coinsShown(), "9999999");
    const engine::ui::Text& balance = *screen().coinsText.get();
    // Left alignment is a precondition of the sums below: they take the object's x as the left
    // edge of the number.
    ASSERT_EQ(balance.alignment, engine::TextAlignment::Left);
    // The headless measure is a generous 0.7 line heights a character.
    constexpr float kPixelsPerUnit = 96.0f;
    const float scale = balance.gameObject().worldScale().x;
    const float left = balance.gameObject().worldPosition().x;
    // textWidth() is given a height in pixels and its result is divided back into units, then
    // scaled. Seven characters at 0.7 line heights come to about 4.9 line heights before scaling.
    const float width = app_->render().textWidth("9999999", static_cast<int>(balance.lineHeight * kPixelsPerUnit)) /
                        kPixelsPerUnit * scale;
    // coin.svg is 60 px wide and button_cashout.svg 90 px, at 100 px a unit.
    const engine::GameObject& coin = named("coin");
    const engine::GameObject& payout = named("cashout");
    // Half of 60 px at 100 px a unit is 0.3, and half of 90 px is 0.45. These offsets have to
    // change if the pictures change size.
    const float coinRight = coin.worldPosition().x + 0.3f;
    const float payoutLeft = payout.worldPosition().x - 0.45f;
    const float payoutRight = payout.worldPosition().x + 0.45f;
    // Half the width is 2.8125 units, measured to each side of x = 0.
    constexpr float kHalfScreenWidth = 5.625f / 2;
    EXPECT_GT(left, coinRight) << "the number starts after the coin";
    EXPECT_LT(left + width, payoutLeft) << "the seventh digit ends before the payout button";
    EXPECT_GT(coin.worldPosition().x - 0.3f, -kHalfScreenWidth);
    EXPECT_LT(payoutRight, kHalfScreenWidth);
}

TEST_F(WelcomeScreenTest, TheBalanceFollowsTheStoredCoinsWithinAFrame) {
    open(std::nullopt, 1340);
    EXPECT_EQ(coinsShown(), "1340");
    // The stored value changes behind the screen's back, so a text set only at the start would
    // still read "1340" after the step.
    app_->preferences().setInt("Coins", 1440);
    app_->step();
    EXPECT_EQ(coinsShown(), "1440");
}

}  // namespace
}  // namespace orchard::game::test
