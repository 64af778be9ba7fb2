// The pause panel on the real play scene: the sound looks, the sound buttons,
// resume, every button's pressed look and caption, the game's page behind
// "Moregame" (hidden without one) and the look "restart" shares with "resume".

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/core/LevelSetup.h"
#include "game/screens/PauseMenu.h"
#include "platform/UrlOpener.h"
#include "PlayFixture.h"
#include "ScreensTestSupport.h"

namespace orchard::game::test {
namespace {

// Opens the pause panel over a running level and checks what held presses and full taps do to its
// looks, the sound setting, the clock and the requested scene. A test calls open first, which
// builds the game and pauses it, and then reaches the panel's parts by name. Pressed looks are
// read after a press and one step, and results after the release and another step. The opener set
// by the constructor collects page requests in a list. The 30 second limit leaves time on the
// clock for the test that steps through whole seconds.
constexpr float kLimit = 30.0f;

// The helpers below dereference play_, which is empty until open has run, so no test may use them
// earlier.
class PauseMenuTest : public ::testing::Test {
protected:
    /// Starts a level with the sound flag `sound`, waits out the start delay
    /// and opens the pause panel with its button.
    /// The game's page is `page` (none when empty).
    void open(bool sound = true, const std::string& page = kPage) {
        // emplace destroys an earlier game before it builds the next, so open can be called
        // repeatedly in a loop. References into the earlier game are dangling afterwards.
        play_.emplace(PlayStart{.levels = listOf(makeLevel(1, 1000, kLimit)), .sound = sound});
        // The page has to be in the session before the panel opens, since an empty one must leave
        // "Moregame" hidden from the start.
        gameSession().gamePage = page;
        play_->waitForStart();
        tap(app(), *play_->object("pause"));
        // These assertions leave only open itself, which is why the tests call it inside
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(panel().activeSelf());
        ASSERT_TRUE(playState().flow.paused());
    }
    headless::HeadlessApp& app() { return play_->app(); }
    PlayState& playState() { return play_->playState(); }
    GameSession& gameSession() { return play_->gameSession(); }
    engine::GameObject& panel() const { return *play_->object("PauseUI"); }
    engine::GameObject& part(const char* name) const { return childNamed(panel(), name); }
    // Captions are hidden by switching off their renderer, so activeSelf would not tell whether
    // one is shown.
    bool captionShown(const char* name) const { return part(name).getComponent<engine::SpriteRenderer>()->enabled(); }
    bool soundEffMuted() const { return play_->object("SoundEff")->getComponent<engine::AudioSource>()->muted; }

    PauseMenuTest() {
        // The opener is set through a free function and captures this fixture, so it records URLs
        // for whichever game open builds later.
        platform::setUrlOpener([this](const std::string& url) {
            opened_.push_back(url);
            return true;
        });
    }
    // Without this the opener would outlive the fixture and keep a dangling pointer to it. It is
    // cleared before the members, including the game, are destroyed.
    ~PauseMenuTest() override { platform::setUrlOpener({}); }

    static constexpr const char* kPage = "https://orchard.example/games";
    std::optional<PlayFixture> play_;
    /// The URLs given to the opener.
    std::vector<std::string> opened_;
};

TEST_F(PauseMenuTest, ShowsTheSoundLookOfTheCurrentSetting) {
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        play_.reset();
        ASSERT_NO_FATAL_FAILURE(open(sound));
        // "sound" and "soundoff" are separate objects, and exactly one of them is active for
        // either setting.
        EXPECT_EQ(part("sound").activeSelf(), sound);
        EXPECT_EQ(part("soundoff").activeSelf(), !sound);
    }
}

TEST_F(PauseMenuTest, SoundButtonsSwitchSoundOffAndOnAtOnceAndStoreIt) {
    ASSERT_NO_FATAL_FAILURE(open(true));
    app().pressWorld(pointOf(part("sound")));
    app().step();
    EXPECT_TRUE(part("sound_pressed").activeSelf());
    app().releaseWorld(pointOf(part("sound")));
    app().step();
    EXPECT_FALSE(gameSession().sound);
    EXPECT_TRUE(soundEffMuted());
    // The fallback of -1 tells a stored 0 from a setting that was never written.
    EXPECT_EQ(app().preferences().getInt("Sound", -1), 0);
    EXPECT_TRUE(part("soundoff").activeSelf());
    EXPECT_FALSE(part("sound").activeSelf());
    EXPECT_FALSE(part("sound_pressed").activeSelf());

    // The way back goes through the other object, because "sound" is inactive while the sound is
    // off.
    tap(app(), part("soundoff"));
    EXPECT_TRUE(gameSession().sound);
    EXPECT_FALSE(soundEffMuted());
    EXPECT_EQ(app().preferences().getInt("Sound", -1), 1);
    EXPECT_TRUE(part("sound").activeSelf());
    EXPECT_FALSE(part("soundoff").activeSelf());
}

TEST_F(PauseMenuTest, ResumeClosesThePanelAndTheCountdownGoesOnFromWhereItStood) {
    ASSERT_NO_FATAL_FAILURE(open());
    const float halted = playState().secondsLeft;
    app().stepSeconds(1.0f);
    // Exact equality is meant: not even one paused frame may take time off the clock.
    EXPECT_EQ(playState().secondsLeft, halted);

    tap(app(), part("resume"));
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_FALSE(playState().flow.paused());
    app().stepSeconds(1.0f);
    // The tolerance covers frames that run between the resume and the measured second. If the
    // clock stood at 29.5, anything from 28.45 to 28.55 passes.
    EXPECT_NEAR(playState().secondsLeft, halted - 1.0f, 0.05f);
}

TEST_F(PauseMenuTest, EachButtonShowsItsPressedLookAndHidesItsCaptionWhileHeld) {
    // A null hiddenCaption means that holding the button leaves all three captions shown. The
    // sound field picks the setting under which the button is active.
    struct Look {
        const char* button;
        bool sound;
        const char* pressed;
        const char* hiddenCaption;
    };
    const Look looks[] = {
        {"sound", true, "sound_pressed", nullptr},
        {"soundoff", false, "soundoff_pressed", nullptr},
        {"resume", true, "resume_pressed", "caption_resume"},
        {"restart", true, "resume_pressed", nullptr},
        {"Moregame", true, "Moregame_pressed", "caption_more"},
        {"menu", true, "menu_pressed", "caption_menu"},
    };
    // There are five looks for six buttons, because "restart" has none of its own and borrows
    // "resume_pressed".
    const char* const allPressed[] = {"sound_pressed", "soundoff_pressed", "resume_pressed", "Moregame_pressed",
                                      "menu_pressed"};
    const char* const captions[] = {"caption_resume", "caption_more", "caption_menu"};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.button);
        ASSERT_NO_FATAL_FAILURE(open(look.sound));
        app().pressWorld(pointOf(part(look.button)));
        app().step();
        // Checking the whole list shows that the expected look is on and the other four are off.
        // The std::string makes this a comparison of text and not of pointers.
        for (const char* pressed : allPressed)
            EXPECT_EQ(part(pressed).activeSelf(), std::string(pressed) == look.pressed) << pressed;
        // The null test comes first so that a null pointer is never compared with a string. For
        // "Moregame", caption_more must be hidden and the other two shown; for "sound", all three
        // must be shown.
        for (const char* caption : captions)
            EXPECT_EQ(captionShown(caption),
                      look.hiddenCaption == nullptr || std::string(caption) != look.hiddenCaption)
                << caption;
        // Slid onto the panel's title and lifted there: nothing fires, every look is restored.
        app().moveWorld(pointOf(part("title")));
        // This step lets the panel see the pointer away from the button before the lift arrives.
        app().step();
        app().releaseWorld(pointOf(part("title")));
        app().step();
        for (const char* pressed : allPressed) EXPECT_FALSE(part(pressed).activeSelf()) << pressed;
        for (const char* caption : captions) EXPECT_TRUE(captionShown(caption)) << caption;
        EXPECT_TRUE(panel().activeSelf());
        EXPECT_FALSE(app().engine().scenes().pendingScene().has_value());
    }
}

TEST_F(PauseMenuTest, MoregameOpensTheGamesPage) {
    ASSERT_NO_FATAL_FAILURE(open());
    tap(app(), part("Moregame"));
    // Comparing the whole list also proves that one tap opens the page once.
    EXPECT_EQ(opened_, std::vector<std::string>{kPage});
    EXPECT_TRUE(panel().activeSelf()) << "the game stays paused behind the page";
    EXPECT_FALSE(app().engine().scenes().pendingScene().has_value());
}

TEST_F(PauseMenuTest, WithoutAPageMoregameAndItsCaptionAreHidden) {
    ASSERT_NO_FATAL_FAILURE(open(true, ""));
    EXPECT_FALSE(part("Moregame").activeSelf());
    EXPECT_FALSE(captionShown("caption_more"));
    // The tap lands where the hidden button stands, to show that it no longer reacts there.
    tap(app(), part("Moregame"));
    app().step();
    EXPECT_TRUE(opened_.empty());
    EXPECT_FALSE(captionShown("caption_more")) << "an idle frame does not bring the caption back";
    EXPECT_TRUE(captionShown("caption_resume"));
}

TEST_F(PauseMenuTest, RestartShowsThePressedLookOfResumeAndReloadsPlay) {
    ASSERT_NO_FATAL_FAILURE(open());
    app().pressWorld(pointOf(part("restart")));
    app().step();
    EXPECT_TRUE(part("resume_pressed").activeSelf());
    EXPECT_TRUE(captionShown("caption_resume")) << "only a press on resume hides its caption";
    app().releaseWorld(pointOf(part("restart")));
    app().step();
    // No step follows the request, so "play" is still pending and the paused scene is still the
    // active one.
    EXPECT_EQ(app().engine().scenes().pendingScene(), std::optional<std::string>("play"));
}

TEST_F(PauseMenuTest, MenuHidesItsCaptionWhilePressedAndLoadsWelcome) {
    ASSERT_NO_FATAL_FAILURE(open());
    app().pressWorld(pointOf(part("menu")));
    app().step();
    EXPECT_TRUE(part("menu_pressed").activeSelf());
    EXPECT_FALSE(captionShown("caption_menu"));
    app().releaseWorld(pointOf(part("menu")));
    app().step();
    EXPECT_EQ(app().engine().scenes().pendingScene(), std::optional<std::string>("welcome"));
    // The state read here still belongs to the paused scene, since the load of "welcome" is only
    // pending.
    EXPECT_TRUE(playState().flow.paused()) << "cleared by the next play scene, not here";
}

}  // namespace
}  // namespace orchard::game::test
