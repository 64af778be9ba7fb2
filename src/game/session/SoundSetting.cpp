/*
 * Stores the sound flag as an integer under one key; reading and writing must keep the same
 * encoding.
 */
#include "game/session/SoundSetting.h"

#include "platform/Preferences.h"

namespace orchard::game {

namespace {

constexpr const char* kSoundKey = "Sound";

}  // namespace

bool SoundSetting::storedOn(const platform::Preferences* stored) {
    // Any stored number other than 1 reads as off.
    return stored == nullptr || stored->getInt(kSoundKey, 1) == 1;
}

void SoundSetting::store(bool on) {
    if (stored_ != nullptr) stored_->setInt(kSoundKey, on ? 1 : 0);
}

}  // namespace orchard::game
