#pragma once
// Sound through SDL2_mixer, as our engine's audio backend. Clips are our own
// WAV files in assets/sounds/ (made by our synthesis tool), named by file name
// without ".wav". A machine without an audio device logs one line and plays
// nothing; the game goes on in silence.

#include "engine/AudioBackend.h"
#include "frontend_sdl/SdlHandles.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orchard::sdl {

/// When the device opens: at once, or at the first open() call, so that the
/// window's first picture need not wait for the sound drivers' probing.
enum class AudioOpening { Now, Later };

class AudioDevice : public engine::AudioBackend {
public:
    /// Opens the default audio device and loads every *.wav in `soundsDir`,
    /// now or at open(). Never throws for a missing device or an unreadable
    /// clip: both are logged. Until it opens, every call is silent.
    explicit AudioDevice(std::filesystem::path soundsDir, AudioOpening opening = AudioOpening::Now);
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Opens the device and loads the clips, the first time only.
    void open();
    /// True when a device is open (false means every call is silent).
    bool available() const { return open_; }
    /// Names of the loaded clips, sorted.
    std::vector<std::string> clipNames() const;

    /// Starts `clip` at `volume` (0..1). An unknown clip is logged once and
    /// gives 0; so does a full mixer (the sound is skipped).
    engine::VoiceId play(std::string_view clip, bool loop, float volume, bool muted) override;
    /// Stops the voice if it is still the one playing on its channel.
    void stop(engine::VoiceId voice) override;
    /// Mutes or unmutes one voice without stopping it.
    void setMuted(engine::VoiceId voice, bool muted) override;
    /// True while the voice is sounding (muted or not).
    bool isPlaying(engine::VoiceId voice) const;
    /// Number of voices that can sound at once.
    static constexpr int kChannels = 32;

private:
    struct Channel {
        engine::VoiceId voice = 0;
        int volume = 0;  // mixer units, kept while muted
    };
    /// The channel still playing `voice`, or null.
    const Channel* channelOf(engine::VoiceId voice) const;

    std::filesystem::path soundsDir_;
    bool tried_ = false;
    bool open_ = false;
    std::map<std::string, ChunkHandle, std::less<>> clips_;
    std::vector<Channel> channels_;
    engine::VoiceId nextSerial_ = 1;
    std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace orchard::sdl
