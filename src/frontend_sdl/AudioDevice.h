#pragma once
// Sound through SDL2_mixer. Clips are our own WAV files in assets/sounds/ (made
// by our synthesis tool), loaded by file name without ".wav". A machine without
// an audio device logs one line and plays nothing; the game goes on in silence.

#include "frontend_sdl/SdlHandles.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orchard::sdl {

/// A sound that was started; stays valid (and harmless) after it has ended.
struct Voice {
    int channel = -1;
    unsigned serial = 0;
};

class AudioDevice {
public:
    /// Opens the default audio device and loads every *.wav in `soundsDir`.
    /// Never throws for a missing device or an unreadable clip: both are logged.
    explicit AudioDevice(const std::filesystem::path& soundsDir);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// True when a device is open (false means every call is silent).
    bool available() const { return open_; }
    /// Names of the loaded clips, sorted.
    std::vector<std::string> clipNames() const;

    /// Starts `clip`, once or looping. An unknown clip is logged once and gives
    /// an empty voice; so does a full mixer (the sound is skipped).
    Voice play(std::string_view clip, bool loop = false);
    /// Stops the voice if it is still the one playing on its channel.
    void stop(Voice voice);
    /// True while the voice is audible or paused by mute.
    bool isPlaying(Voice voice) const;
    /// Mutes or unmutes one voice without stopping it.
    void setMuted(Voice voice, bool muted);
    /// Stops every voice.
    void stopAll();

    /// Number of voices that can sound at once.
    static constexpr int kChannels = 32;

private:
    bool owns(Voice voice) const;

    bool open_ = false;
    std::map<std::string, ChunkHandle, std::less<>> clips_;
    std::vector<unsigned> channelSerial_;
    unsigned nextSerial_ = 1;
    std::vector<std::string> reportedMissing_;
};

}  // namespace orchard::sdl
