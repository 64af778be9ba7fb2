#pragma once
// The title screen "welcome": the coin balance, the sound switch and the play
// button. It applies the stored sound setting to the whole game when it
// starts, and the back key quits. play() and toggleSound() are bound to the
// scene's clickable controls (as its actions "Play" and "Sound"); the sprite
// buttons' own machine only shows pressed looks (and plays the rewarded video
// from the "Ads" button).

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/ObjectHandle.h"
#include "game/screens/TouchButtons.h"

namespace orchard::engine::ui {
class Text;
}

namespace orchard::game {

class WelcomeScreen : public engine::Component, public TouchButtonScreen {
public:
    /// The sound setting as this screen shows it, read from the stored "Sound" at start.
    bool soundOn = true;
    /// 0: the switch while sound is on ("sound"); 1: the switch while sound is
    /// off ("soundoff"), also the pressed look of "sound"; 2: not used by the
    /// code; 3: the pressed look of "soundoff".
    std::array<engine::ObjectHandle, 4> soundButton{};
    /// 1: the pressed look of "play".
    std::array<engine::ObjectHandle, 2> playButton{};
    /// Shows the stored coin balance.
    engine::ComponentHandle<engine::ui::Text> coinsText;
    /// The click (its AudioSource) played when leaving for the level select;
    /// it survives the scene switch so the click is heard over the next scene.
    engine::ObjectHandle clickSound;

    static void describe(engine::FieldList<WelcomeScreen>& fields);

    /// Applies the stored sound setting (looks, "SoundEff", the game's sound
    /// flag), keeps `clickSound` across scene loads, clears the target score and
    /// shows the coins.
    void start() override;
    /// Refreshes the coins, runs the sprite buttons, and quits on the back key.
    void update() override;

    /// Offers an interstitial, loads "select_map" and, with sound on, plays the
    /// click and removes `clickSound` 0.3 s later.
    void play();
    /// Toggles the sound setting, its looks, "SoundEff" and the sound flag, and
    /// stores it under "Sound".
    void toggleSound();

    void showPressed(const std::string& buttonName) override;
    /// The welcome screen hides nothing when idle: a pressed look stays until
    /// toggleSound() changes the looks or the scene is left.
    void hidePressed() override {}
    void released(engine::GameObject& released) override { runAction(released.name()); }
    /// Only "Ads" does anything here: it writes the log line "Ads" and plays
    /// the rewarded video, as the cash-out form's video button does.
    void runAction(const std::string& buttonName);

    /// The touch-button state of this screen.
    TouchButtons buttons{TouchButtonVariant::Welcome};

private:
    void showSoundLooks();
    void showCoins();
};

}  // namespace orchard::game
