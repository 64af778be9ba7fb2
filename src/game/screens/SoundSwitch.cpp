/*
 * Reads the stored sound setting and applies a change to the audio source, the session and the
 * preferences. The live parts are set first, so without preferences a switch still takes effect
 * but is not stored.
 */
#include "game/screens/SoundSwitch.h"

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/session/GameSession.h"
#include "platform/Preferences.h"

namespace orchard::game {

bool storedSoundOn(const engine::Component& screen) {
    const platform::Preferences* stored = screen.preferences();
    // Only 1 means on: a stored 0 or 2 both read as off.
    return stored == nullptr || stored->getInt("Sound", 1) == 1;
}

void setSoundEffAudible(const engine::Component& screen, bool audible) {
    engine::GameObject* soundEff = screen.world().find("SoundEff");
    if (soundEff == nullptr) return;
    // The parameter says audible while the source wants muted, hence the negation.
    if (auto* source = soundEff->getComponent<engine::AudioSource>()) source->setMuted(!audible);
}

void switchSound(const engine::Component& screen, bool on) {
    setSoundEffAudible(screen, on);
    session(screen).sound = on;
    if (platform::Preferences* stored = screen.preferences()) stored->setInt("Sound", on ? 1 : 0);
}

}  // namespace orchard::game
