#pragma once
// Building blocks for our sound effects: pitched voices and noise bursts mixed into one clip.
// Everything is computed from the recipe alone (noise included, from a fixed seed), so the
// same recipe always gives the same samples.

#include <cstdint>
#include <vector>

namespace orchard::synth {

/// Sample rate of every clip the game ships, in Hz.
inline constexpr int kSampleRate = 22050;

/// Shape of one cycle of a voice. Square and saw are band-limited (a few harmonics)
/// so that high notes do not alias into harsh noise at 22050 Hz.
enum class Wave { Sine, Triangle, Square, Saw };

/// Loudness over a voice's life: a linear rise over `attack` seconds, then an exponential
/// fall with time constant `decay` seconds. Every voice also fades out over its last 5 ms
/// so that it never ends on a click.
struct Envelope {
    double attack = 0.004;
    double decay = 0.1;
};

/// A pitched voice. Its pitch glides exponentially from `startHz` to `endHz` over `duration`;
/// a vibrato of `vibratoDepth` (a fraction of the pitch) at `vibratoHz` may wobble it.
/// Times are in seconds from the start of the clip.
struct Tone {
    double start = 0;
    double duration = 0.1;
    double startHz = 440;
    double endHz = 440;
    Wave wave = Wave::Sine;
    double amplitude = 1;
    Envelope envelope;
    double vibratoHz = 0;
    double vibratoDepth = 0;
};

/// White noise through a one-pole low-pass filter with cut-off `cutoffHz`.
struct NoiseBurst {
    double start = 0;
    double duration = 0.05;
    double amplitude = 1;
    Envelope envelope;
    double cutoffHz = 4000;
};

/// Mixes voices into a clip of fixed length. Parts reaching past the end are cut off there.
class ClipBuilder {
public:
    /// A silent clip of `seconds` length; `noiseSeed` fixes the noise of this clip.
    explicit ClipBuilder(double seconds, std::uint32_t noiseSeed = 0x5eed1234u);

    ClipBuilder& add(const Tone& tone);
    ClipBuilder& add(const NoiseBurst& burst);

    /// The finished clip, scaled so that its loudest sample has magnitude `peak` (0 to 1).
    /// A silent clip stays silent.
    std::vector<float> finish(double peak) const;

private:
    std::vector<double> mix_;
    std::uint32_t noiseState_;
};

}  // namespace orchard::synth
