/*
 * Builds the whole WAV image in memory, a 44-byte header followed by one 16-bit value per sample,
 * with sizes computed first because the header precedes the data.
 */
#include "synth/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orchard::synth {
namespace {

// RIFF fields are little-endian whatever the host is.
void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        // Lowest byte goes first: 0xAC44 over four bytes becomes 44 AC 00 00.
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
    }
}

}  // namespace

std::string encodeWav(std::span<const float> samples, int sampleRate) {
    constexpr std::uint32_t kChannels = 1;
    constexpr std::uint32_t kBytesPerSample = 2;
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);

    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data header,
    // plus samples. 100 samples give 236.
    putLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLittleEndian(out, 16, 4);  // size of the PCM format block
    putLittleEndian(out, 1, 2);   // PCM
    putLittleEndian(out, kChannels, 2);
    putLittleEndian(out, rate, 4);
    putLittleEndian(out, rate * kChannels * kBytesPerSample, 4);
    putLittleEndian(out, kChannels * kBytesPerSample, 2);
    putLittleEndian(out, 8 * kBytesPerSample, 2);
    out += "data";
    putLittleEndian(out, dataBytes, 4);
    for (float sample : samples) {
        const float clamped = std::clamp(sample, -1.0f, 1.0f);
        // Scaling by 32767 rather than 32768 keeps 1.0 within int16_t; -1.0 becomes -32767.
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        putLittleEndian(out, static_cast<std::uint16_t>(value), 2);
    }
    return out;
}

}  // namespace orchard::synth
