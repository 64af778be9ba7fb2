/*
 * Drives the welcome menu: the stored sound setting is applied at start, and each update refreshes
 * the coin text, steps the buttons and then looks at the back key. SoundFLag holds the setting for
 * the looks, and session().sound is what Play() consults before sounding the click. Play() and
 * Sound() are registered as actions, so they are entered by name and not from update().
 */
#include "game/screens/WelcomeUI.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/World.h"
#include "game/core/GlobalValues.h"
#include "game/screens/ButtonLooks.h"
#include "game/screens/CoinBalance.h"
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

void WelcomeUI::describe(engine::FieldList<WelcomeUI>& fields) {
    fields.field("SoundFLag", &WelcomeUI::SoundFLag)
        .field("soundButton", &WelcomeUI::soundButton)
        .field("PlayButton", &WelcomeUI::PlayButton)
        .field("Coins", &WelcomeUI::Coins)
        .field("soundb", &WelcomeUI::soundb)
        .action("Play", &WelcomeUI::Play)
        .action("Sound", &WelcomeUI::Sound);
}

void WelcomeUI::start() {
    // SoundFLag is a registered field too; whatever it held before, the stored setting replaces it
    // here, before the looks and the session flag are derived from it.
    SoundFLag = storedSoundOn(*this);
    // Only the look of the current setting is switched on; the other stays as the scene has it.
    setShown(soundButton[SoundFLag ? 0 : 1], true);
    session(*this).sound = SoundFLag;
    muteSoundEff(*this, SoundFLag);
    // Marked here so that the object outlives the load in Play() and can sound over the next
    // scene.
    if (engine::GameObject* click = soundb.get()) click->keepAcrossSceneLoads();
    session(*this).play.TargetScore = 0;
    showCoins();
}

void WelcomeUI::update() {
    showCoins();
    buttons.step(*this, *this);
    if (input().backWentDown()) engine().requestQuit();
}

void WelcomeUI::Play() {
    ShowFullScreenAd(engine());
    scenes().load("select_map");
    engine::GameObject* click = soundb.get();
    if (click == nullptr || !session(*this).sound) return;
    if (auto* source = click->getComponent<engine::AudioSource>()) source->play();
    // The delay lets the click be heard before its object goes; destroying it at once would cut
    // the sound off.
    world().destroy(*click, kClickSeconds);
}

void WelcomeUI::Sound() {
    SoundFLag = !SoundFLag;
    // Needs the flipped flag: going from on to off gives false, which hides element 0 and shows
    // element 1.
    showSoundLooks();
    switchSound(*this, SoundFLag);
}

void WelcomeUI::showSoundLooks() {
    setShown(soundButton[0], SoundFLag);
    setShown(soundButton[1], !SoundFLag);
}

void WelcomeUI::showCoins() { showNumberText(Coins, storedCoins(*this)); }

void WelcomeUI::holdeffect(const std::string& nameobj) {
    if (nameobj == "sound")
        setShown(soundButton[1], true);
    else if (nameobj == "soundoff")
        setShown(soundButton[3], true);
    else if (nameobj == "play")
        setShown(PlayButton[1], true);
}

void WelcomeUI::addAction(const std::string& nameobj) {
    // Other names, "play" and "sound" included, do nothing here; those two have registered
    // actions.
    if (nameobj != "Ads") return;
    platform::logLine("Ads");
    ShowRewardedVideo(engine());
}

}  // namespace orchard::game
