/*
 * Brings the stored sound setting into the session and "SoundEff" on start, then each frame
 * refreshes the coins, steps the sprite buttons and checks the back key. Two input paths meet
 * here: the scene's controls call play() and toggleSound(), while the touch-button machine shows
 * pressed looks and passes released names to runAction.
 */
#include "game/screens/WelcomeScreen.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/World.h"
#include "game/looks/Shown.h"
#include "game/screens/FullScreenAd.h"
#include "game/screens/ScoreDigits.h"
#include "game/screens/SoundSwitch.h"
#include "game/session/GameSession.h"
#include "platform/Log.h"

namespace orchard::game {

namespace {

/// The click goes on over the next scene for this long, then its object goes.
constexpr float kClickSeconds = 0.3f;

}  // namespace

void WelcomeScreen::describe(engine::FieldList<WelcomeScreen>& fields) {
    fields.field("soundButton", &WelcomeScreen::soundButton)
        .field("PlayButton", &WelcomeScreen::playButton)
        .field("Coins", &WelcomeScreen::coinsText)
        .field("soundb", &WelcomeScreen::clickSound)
        .action("Play", &WelcomeScreen::play)
        .action("Sound", &WelcomeScreen::toggleSound);
}

void WelcomeScreen::start() {
    soundOn = storedSoundOn(*this);
    // Only the look of the current setting is switched on; the other stays as the scene has it.
    setShown(soundButton[soundOn ? 0 : 1], true);
    session(*this).sound = soundOn;
    setSoundEffAudible(*this, soundOn);
    // Has to happen before play() loads the next scene, which would otherwise take the click
    // object away with this one.
    if (engine::GameObject* click = clickSound.get()) click->keepAcrossSceneLoads();
    session(*this).play.targetScore = 0;
    showCoins();
}

void WelcomeScreen::update() {
    // Written afresh each frame, so a balance that changes while the screen is open shows without
    // any notification.
    showCoins();
    buttons.step(*this, *this);
    if (input().backWentDown()) engine().requestQuit();
}

void WelcomeScreen::play() {
    showFullScreenAd(engine());
    scenes().load("select_map");
    engine::GameObject* click = clickSound.get();
    if (click == nullptr || !session(*this).sound) return;
    if (auto* source = click->getComponent<engine::AudioSource>()) source->play();
    // The object was exempted from scene loads in start(), so it needs this delayed removal of its
    // own.
    world().destroy(*click, kClickSeconds);
}

void WelcomeScreen::toggleSound() {
    soundOn = !soundOn;
    showSoundLooks();
    switchSound(*this, soundOn);
}

void WelcomeScreen::showSoundLooks() {
    setShown(soundButton[0], soundOn);
    setShown(soundButton[1], !soundOn);
}

void WelcomeScreen::showCoins() { showNumberText(coinsText, session(*this).coins.amount()); }

void WelcomeScreen::showPressed(const std::string& buttonName) {
    if (buttonName == "sound")
        setShown(soundButton[1], true);
    else if (buttonName == "soundoff")
        setShown(soundButton[3], true);
    else if (buttonName == "play")
        setShown(playButton[1], true);
}

void WelcomeScreen::runAction(const std::string& buttonName) {
    // "play" and "sound" are dropped here because the scene's controls already run them; toggling
    // from both paths would put the setting back where it was.
    if (buttonName != "Ads") return;
    platform::logLine("Ads");
    showRewardedVideo(engine());
}

}  // namespace orchard::game
