#pragma once

#include <string>

#include "engine/AudioBackend.h"
#include "engine/Component.h"
#include "engine/FieldList.h"

namespace orchard::engine {

/// Plays one clip for its object. Destroying the object stops the sound.
class AudioSource : public Component {
public:
    /// Clip name as in assets/sounds, without extension.
    std::string clip;
    bool muted = false;
    bool playOnAwake = false;
    bool loop = false;
    /// 0..1
    float volume = 1.0f;

    static void describe(FieldList<AudioSource>& fields) {
        fields.field("clip", &AudioSource::clip)
            .field("mute", &AudioSource::muted)
            .field("playOnAwake", &AudioSource::playOnAwake)
            .field("loop", &AudioSource::loop)
            .field("volume", &AudioSource::volume);
    }

    /// Plays the clip from its start (stopping this source's earlier sound).
    void play();
    void stop();
    /// Mutes or unmutes, also the sound playing now.
    void setMuted(bool silent);

    void awake() override;
    void onDestroy() override;

private:
    VoiceId voice_ = 0;
};

}  // namespace orchard::engine
