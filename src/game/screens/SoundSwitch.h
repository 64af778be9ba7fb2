#pragma once
// The sound setting as the welcome and pause screens switch it: the game's
// sound flag, the "SoundEff" object's audio source and the stored "Sound".

namespace orchard::engine {
class Component;
}

namespace orchard::game {

/// Stored "Sound" (default 1) equals 1; true without stored preferences.
bool storedSoundOn(const engine::Component& screen);
/// Mutes the audio source of the active scene object "SoundEff" when `audible`
/// is false and unmutes it otherwise; without such an object nothing is muted.
void setSoundEffAudible(const engine::Component& screen, bool audible);
/// Switches every sound effect on or off at once: "SoundEff",
/// the session's sound flag, and the stored "Sound" (1 on, 0 off).
void switchSound(const engine::Component& screen, bool on);

}  // namespace orchard::game
