#pragma once
// What our engine asks of a sound front end: the SDL2 mixer plays, the
// headless front end records.

#include <cstdint>
#include <string_view>

namespace orchard::engine {

/// Identifies one playing sound; 0 is never a valid voice.
using VoiceId = std::uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts the clip named as in assets/sounds (without extension). Returns
    /// 0 when the clip cannot be played (the game never reports that).
    virtual VoiceId play(std::string_view clip, bool loop, float volume, bool muted) = 0;
    /// Stops a voice; unknown or finished voices are ignored.
    virtual void stop(VoiceId voice) = 0;
    /// Silences or restores a voice without stopping it.
    virtual void setMuted(VoiceId voice, bool muted) = 0;
};

}  // namespace orchard::engine
