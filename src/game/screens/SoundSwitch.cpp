/*
 * Keeps the mute of "SoundEff", the session's flag and the stored setting in step when the player
 * switches sound.
 */
#include "game/screens/SoundSwitch.h"

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/session/GameSession.h"

namespace orchard::game {

bool storedSoundOn(const engine::Component& screen) { return session(screen).soundSetting.on(); }

void setSoundEffAudible(const engine::Component& screen, bool audible) {
    engine::GameObject* soundEff = screen.world().find("SoundEff");
    // Without the object the call ends here, yet switchSound still updates the flag and the stored
    // setting.
    if (soundEff == nullptr) return;
    if (auto* source = soundEff->getComponent<engine::AudioSource>()) source->setMuted(!audible);
}

void switchSound(const engine::Component& screen, bool on) {
    setSoundEffAudible(screen, on);
    session(screen).sound = on;
    session(screen).soundSetting.store(on);
}

}  // namespace orchard::game
