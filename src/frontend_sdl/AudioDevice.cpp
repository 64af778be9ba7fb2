#include "frontend_sdl/AudioDevice.h"

#include "platform/Log.h"

#include <SDL.h>

#include <algorithm>

namespace orchard::sdl {

AudioDevice::AudioDevice(const std::filesystem::path& soundsDir) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        platform::logLine(std::string("audio: no device (") + SDL_GetError() + "); sounds are silent");
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) < 0) {
        platform::logLine(std::string("audio: no device (") + Mix_GetError() + "); sounds are silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    channelSerial_.assign(kChannels, 0);

    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(soundsDir, error)) {
        if (entry.path().extension() != ".wav") continue;
        ChunkHandle chunk(Mix_LoadWAV(entry.path().c_str()));
        if (!chunk) {
            platform::logLine("audio: cannot load " + entry.path().string() + ": " + Mix_GetError());
            continue;
        }
        clips_.emplace(entry.path().stem().string(), std::move(chunk));
    }
    if (error) platform::logLine("audio: cannot read " + soundsDir.string() + ": " + error.message());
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

Voice AudioDevice::play(std::string_view clip, bool loop) {
    if (!open_) return {};
    const auto found = clips_.find(clip);
    if (found == clips_.end()) {
        if (std::find(reportedMissing_.begin(), reportedMissing_.end(), clip) == reportedMissing_.end()) {
            reportedMissing_.emplace_back(clip);
            platform::logLine("audio: no clip \"" + std::string(clip) + "\"");
        }
        return {};
    }
    const int channel = Mix_PlayChannel(-1, found->second.get(), loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return {};
    Mix_Volume(channel, MIX_MAX_VOLUME);
    const unsigned serial = nextSerial_++;
    channelSerial_[static_cast<std::size_t>(channel)] = serial;
    return {channel, serial};
}

bool AudioDevice::owns(Voice voice) const {
    return open_ && voice.channel >= 0 && voice.channel < kChannels &&
           channelSerial_[static_cast<std::size_t>(voice.channel)] == voice.serial;
}

void AudioDevice::stop(Voice voice) {
    if (owns(voice)) Mix_HaltChannel(voice.channel);
}

bool AudioDevice::isPlaying(Voice voice) const { return owns(voice) && Mix_Playing(voice.channel) != 0; }

void AudioDevice::setMuted(Voice voice, bool muted) {
    if (owns(voice)) Mix_Volume(voice.channel, muted ? 0 : MIX_MAX_VOLUME);
}

void AudioDevice::stopAll() {
    if (open_) Mix_HaltChannel(-1);
}

}  // namespace orchard::sdl
