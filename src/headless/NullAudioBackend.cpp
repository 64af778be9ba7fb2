/*
 * Gives each played sound a fresh voice id and logs the calls in order, using a map of unstopped
 * voices to name the clip in later records.
 */
#include "headless/NullAudioBackend.h"

namespace orchard::headless {

engine::VoiceId NullAudioBackend::play(std::string_view clip, bool, float, bool muted) {
    // Ids start at 1 and are not reused after a stop, so records of different sounds stay apart.
    const engine::VoiceId voice = ++lastVoice_;
    clips_.emplace(voice, clip);
    calls_.push_back(Call{Action::Play, voice, std::string(clip), muted});
    return voice;
}

void NullAudioBackend::stop(engine::VoiceId voice) {
    // Recorded before the erase, since clipOf finds nothing afterwards.
    calls_.push_back(Call{Action::Stop, voice, clipOf(voice), false});
    clips_.erase(voice);
}

void NullAudioBackend::setMuted(engine::VoiceId voice, bool muted) {
    calls_.push_back(Call{muted ? Action::Mute : Action::Unmute, voice, clipOf(voice), muted});
}

int NullAudioBackend::playCount(std::string_view clip) const {
    int count = 0;
    for (const Call& call : calls_)
        if (call.action == Action::Play && call.clip == clip) ++count;
    return count;
}

std::string NullAudioBackend::clipOf(engine::VoiceId voice) const {
    const auto found = clips_.find(voice);
    return found != clips_.end() ? found->second : std::string{};
}

}  // namespace orchard::headless
