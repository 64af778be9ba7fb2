#include "headless/NullAudioBackend.h"

namespace orchard::headless {

engine::VoiceId NullAudioBackend::play(std::string_view clip, bool, float, bool muted) {
    clips_.emplace_back(clip);
    const auto voice = static_cast<engine::VoiceId>(clips_.size());
    calls_.push_back(Call{Action::Play, voice, std::string(clip), muted});
    return voice;
}

void NullAudioBackend::stop(engine::VoiceId voice) { calls_.push_back(Call{Action::Stop, voice, clipOf(voice), false}); }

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
    return voice >= 1 && voice <= clips_.size() ? clips_[voice - 1] : std::string{};
}

}  // namespace orchard::headless
