/*
 * Checks encodeWav's output at fixed byte offsets: first the 44-byte header, then how single
 * samples are rounded and clamped. Both tests read numbers through littleEndian.
 */
#include "synth/Wav.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Goes from the last byte to the first: 22050 is stored as 22 56 hex, read as 0x56, then 0x5622.
// The unsigned cast keeps bytes from 0x80 up from turning negative.
std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

TEST(WavEncoding, WritesAPcmHeaderThatDescribesTheSamples) {
    const std::vector<float> samples = {0.0f, 0.25f, -0.25f};
    const std::string wav = orchard::synth::encodeWav(samples, 22050);

    ASSERT_EQ(wav.size(), 44u + 6u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 50 - 8 = 42.
    EXPECT_EQ(littleEndian(wav, 4, 4), 36u + 6u);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(littleEndian(wav, 16, 4), 16u);     // format block size
    EXPECT_EQ(littleEndian(wav, 20, 2), 1u);      // PCM
    EXPECT_EQ(littleEndian(wav, 22, 2), 1u);      // mono
    EXPECT_EQ(littleEndian(wav, 24, 4), 22050u);  // sample rate
    EXPECT_EQ(littleEndian(wav, 28, 4), 44100u);  // bytes per second
    EXPECT_EQ(littleEndian(wav, 32, 2), 2u);      // bytes per frame
    EXPECT_EQ(littleEndian(wav, 34, 2), 16u);     // bits per sample
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(littleEndian(wav, 40, 4), 6u);
}

TEST(WavEncoding, RoundsSamplesToSixteenBitsAndClampsThoseOutOfRange) {
    struct Case {
        float sample;
        std::int16_t stored;
    };
    // The scale is 32767 both ways: 0.5 gives 16383.5, rounded to 16384, and -1 gives -32767, so
    // -32768 is not reached even by clamping.
    const std::vector<Case> cases = {
        {0.0f, 0},       {0.5f, 16384}, {-0.5f, -16384}, {1.0f, 32767},
        {-1.0f, -32767}, {2.0f, 32767}, {-3.0f, -32767}, {1e-6f, 0},
    };
    for (const auto& c : cases) {
        const std::vector<float> samples = {c.sample};
        const std::string wav = orchard::synth::encodeWav(samples, 22050);
        // The cast restores the sign: 49152 becomes -16384.
        const auto stored = static_cast<std::int16_t>(littleEndian(wav, 44, 2));
        EXPECT_EQ(stored, c.stored) << "sample " << c.sample;
    }
}

}  // namespace
