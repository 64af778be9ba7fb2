#include "frontend_sdl/AudioDevice.h"

#include "frontend_sdl/AlsaMessages.h"
#include "platform/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace orchard::sdl {

namespace {

// A voice id carries its channel in the low byte, so no lookup table grows
// with the number of sounds ever played.
constexpr engine::VoiceId kChannelBits = 8;

int channelIndex(engine::VoiceId voice) { return static_cast<int>(voice & ((1u << kChannelBits) - 1)); }

}  // namespace

AudioDevice::AudioDevice(std::filesystem::path soundsDir, AudioOpening opening) : soundsDir_(std::move(soundsDir)) {
    if (opening == AudioOpening::Now) open();
}

void AudioDevice::open() {
    if (tried_) return;
    tried_ = true;
    {
        // Opening the device probes the sound drivers; our one line says how
        // that ended, so the probe's own complaints are not repeated.
        HeldAlsaMessages probe;
        std::string failure;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
            failure = SDL_GetError();
        } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) < 0) {
            failure = Mix_GetError();
            // Its device search may still be talking while it stops.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        if (!failure.empty()) {
            probe.discard();
            platform::logWarning("audio: no device (" + failure + "); sounds are silent");
            return;
        }
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    channels_.assign(kChannels, Channel{});

    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(soundsDir_, error)) {
        if (entry.path().extension() != ".wav") continue;
        // The file is closed here, not by SDL_mixer, which leaks it when the data is not a clip.
        RWopsHandle file(SDL_RWFromFile(entry.path().c_str(), "rb"));
        ChunkHandle chunk(file ? Mix_LoadWAV_RW(file.get(), 0) : nullptr);
        if (!chunk) {
            platform::logWarning("audio: cannot load " + entry.path().string() + ": " + Mix_GetError());
            continue;
        }
        clips_.emplace(entry.path().stem().string(), std::move(chunk));
    }
    if (error) platform::logWarning("audio: cannot read " + soundsDir_.string() + ": " + error.message());
}

AudioDevice::~AudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    clips_.clear();  // chunks must be freed while the mixer is still open
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::string> AudioDevice::clipNames() const {
    std::vector<std::string> names;
    for (const auto& [name, chunk] : clips_) names.push_back(name);
    return names;
}

engine::VoiceId AudioDevice::play(std::string_view clip, bool loop, float volume, bool muted) {
    if (!open_) return 0;
    const auto found = clips_.find(clip);
    if (found == clips_.end()) {
        if (reportedMissing_.emplace(clip).second) platform::logWarning("audio: no clip \"" + std::string(clip) + "\"");
        return 0;
    }
    const int index = Mix_PlayChannel(-1, found->second.get(), loop ? -1 : 0);
    if (index < 0 || index >= kChannels) return 0;
    Channel& channel = channels_[static_cast<std::size_t>(index)];
    channel.voice = (nextSerial_++ << kChannelBits) | static_cast<engine::VoiceId>(index);
    channel.volume = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    Mix_Volume(index, muted ? 0 : channel.volume);
    return channel.voice;
}

const AudioDevice::Channel* AudioDevice::channelOf(engine::VoiceId voice) const {
    if (!open_ || voice == 0) return nullptr;
    const int index = channelIndex(voice);
    if (index >= kChannels || channels_[static_cast<std::size_t>(index)].voice != voice) return nullptr;
    return &channels_[static_cast<std::size_t>(index)];
}

void AudioDevice::stop(engine::VoiceId voice) {
    if (channelOf(voice) != nullptr) Mix_HaltChannel(channelIndex(voice));
}

bool AudioDevice::isPlaying(engine::VoiceId voice) const {
    return channelOf(voice) != nullptr && Mix_Playing(channelIndex(voice)) != 0;
}

void AudioDevice::setMuted(engine::VoiceId voice, bool muted) {
    if (const Channel* channel = channelOf(voice)) Mix_Volume(channelIndex(voice), muted ? 0 : channel->volume);
}

}  // namespace orchard::sdl
