#pragma once
// An audio backend without a device: records every call so tests can see which
// sounds were played, stopped or muted.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AudioBackend.h"

namespace orchard::headless {

class NullAudioBackend : public engine::AudioBackend {
public:
    enum class Action { Play, Stop, Mute, Unmute };
    struct Call {
        Action action = Action::Play;
        engine::VoiceId voice = 0;
        /// The clip of the voice (for every action up to its stop; empty after).
        std::string clip;
        bool muted = false;
    };

    engine::VoiceId play(std::string_view clip, bool loop, float volume, bool muted) override;
    void stop(engine::VoiceId voice) override;
    void setMuted(engine::VoiceId voice, bool muted) override;

    /// Every call so far, oldest first.
    const std::vector<Call>& calls() const { return calls_; }
    /// Number of Play calls for `clip` (muted ones included).
    int playCount(std::string_view clip) const;
    /// Forgets the calls so far, so that a long run keeps a bounded record.
    void clearCalls() { calls_.clear(); }

private:
    std::string clipOf(engine::VoiceId voice) const;
    std::vector<Call> calls_;
    /// The clips of the voices not stopped yet: a stopped voice is never heard
    /// again, and a long run must not keep one entry per sound ever played.
    std::unordered_map<engine::VoiceId, std::string> clips_;
    engine::VoiceId lastVoice_ = 0;
};

}  // namespace orchard::headless
