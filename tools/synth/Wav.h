#pragma once
// WAV encoding of synthesised clips: the one file format the mixer loads our sounds from.

#include <span>
#include <string>

namespace orchard::synth {

/// Encodes mono samples as a 16-bit PCM RIFF/WAVE file and returns its bytes.
/// Samples are in [-1, 1]; values outside are clamped, so a loud recipe clips
/// instead of wrapping round. `sampleRate` is in Hz and must be positive.
std::string encodeWav(std::span<const float> samples, int sampleRate);

}  // namespace orchard::synth
