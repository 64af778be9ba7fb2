/*
 * Plays clips from a temporary folder through AudioDevice, with SDL's dummy audio driver or with a
 * driver name SDL does not know. SetUp writes one good WAV, one broken WAV and a text file; each
 * test picks the driver through the environment, then builds the device and checks voices and log
 * lines.
 */
#include "frontend_sdl/AudioDevice.h"

#include "../platform/TempFolder.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace orchard::sdl {
namespace {

// A 16-bit mono PCM WAV of a short tone, written the way our synthesis tool does.
void writeTone(const std::filesystem::path& file, float seconds) {
    const std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // RIFF counts the bytes after this field: 36 of header and two per sample. Two seconds are
    // 44100 samples, so 88200 + 36 = 88236.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // A step of 0.1 radian per sample at 22050 Hz gives a tone of about 351 Hz. The second
        // cast keeps the bits of negative samples for u16.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(static_cast<float>(i) * 0.1f))));
    }
}

class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two seconds are long enough for an unlooped voice to be still running when the test asks
        // about it.
        writeTone(folder_.path() / "chime.wav", 2.0f);
        platform::test::writeFile(folder_.path() / "broken.wav", "not a wave");
        platform::test::writeFile(folder_.path() / "notes.txt", "ignored");
    }
    // The environment belongs to the whole process, so a driver left set would reach the tests
    // that follow.
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    platform::test::TempFolder folder_;
    // Refers into folder_ and so has to be declared after it.
    const std::filesystem::path& dir_ = folder_.path();
};

TEST_F(AudioDeviceTest, PlaysStopsAndMutesLoadedClips) {
    // Has to come before the device is built, because SDL reads the variable when it opens its
    // audio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::LogCapture log;
    AudioDevice audio(dir_);
    ASSERT_TRUE(audio.available());
    EXPECT_EQ(audio.clipNames(), std::vector<std::string>{"chime"});
    EXPECT_TRUE(log.contains("audio: cannot load")) << "the broken clip is reported";

    const engine::VoiceId first = audio.play("chime", false, 1.0f, false);
    const engine::VoiceId looping = audio.play("chime", true, 0.5f, true);
    EXPECT_NE(first, 0u);
    EXPECT_TRUE(audio.isPlaying(first));
    EXPECT_TRUE(audio.isPlaying(looping)) << "a muted voice still runs";
    audio.setMuted(looping, false);
    audio.stop(first);
    EXPECT_FALSE(audio.isPlaying(first));
    EXPECT_TRUE(audio.isPlaying(looping));

    const engine::VoiceId reused = audio.play("chime", false, 1.0f, false);  // may take the stopped channel
    audio.stop(first);
    EXPECT_TRUE(audio.isPlaying(reused)) << "a stale voice never stops a newer one";

    EXPECT_EQ(audio.play("missing", false, 1.0f, false), 0u);
    audio.play("missing", false, 1.0f, false);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "audio: no clip \"missing\""), 1);
    audio.stop(looping);
    EXPECT_FALSE(audio.isPlaying(looping));
}

TEST_F(AudioDeviceTest, WithoutADeviceItLogsOnceAndStaysSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    platform::LogCapture log;
    AudioDevice audio(dir_);
    EXPECT_FALSE(audio.available());
    // One line in all: without a device, not even the broken clip is reported.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("audio: no device"));
    const engine::VoiceId voice = audio.play("chime", false, 1.0f, false);
    EXPECT_EQ(voice, 0u);
    audio.stop(voice);
    audio.setMuted(voice, true);
}

}  // namespace
}  // namespace orchard::sdl
