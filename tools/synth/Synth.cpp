/*
 * Renders tones and filtered noise sample by sample and sums them into one buffer of doubles,
 * which finish() scales and converts to floats. Both add() methods turn times into sample indexes
 * with sampleRange() and shape loudness with envelopeAt(); tones also go through waveAt(). Tones
 * carry nothing over, but bursts share noiseState_, so adding, removing or reordering bursts
 * changes the noise of later ones.
 */
#include "synth/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orchard::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kEndFadeSeconds = 0.005;

double envelopeAt(const Envelope& envelope, double t, double duration) {
    // With an attack of 0 the first branch is not taken, so nothing divides by zero; decay must be
    // above 0.
    const double shape = t < envelope.attack ? t / envelope.attack : std::exp(-(t - envelope.attack) / envelope.decay);
    return shape * std::min(1.0, (duration - t) / kEndFadeSeconds);
}

// Sum of harmonics with the given fall-off, leaving out those at or above Nyquist.
double harmonics(double phase, double hz, int count, bool oddOnly) {
    double sum = 0;
    for (int n = 1, used = 0; used < count; ++n) {
        if (oddOnly && n % 2 == 0) continue;
        // The limit follows the current pitch: a saw at 2000 Hz gets five harmonics, and the sixth
        // joins once a glide falls below 1837.5 Hz.
        if (n * hz >= kSampleRate / 2.0) break;
        sum += std::sin(kTwoPi * n * phase) / n;
        ++used;
    }
    return sum;
}

double waveAt(Wave wave, double phase, double hz) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(kTwoPi * phase);
    case Wave::Triangle:
        return 4.0 * std::abs(phase - 0.5) - 1.0;
    case Wave::Square:
        return 0.9 * harmonics(phase, hz, 4, true);
    case Wave::Saw:
        return 0.6 * harmonics(phase, hz, 6, false);
    }
    return 0;
}

// The sample range [first, last) that a part starting at `start` for `duration` covers.
std::pair<std::size_t, std::size_t> sampleRange(double start, double duration, std::size_t size) {
    const auto first = static_cast<std::size_t>(std::max(0.0, std::round(start * kSampleRate)));
    const auto count = static_cast<std::size_t>(std::max(0.0, std::round(duration * kSampleRate)));
    return {std::min(first, size), std::min(first + count, size)};
}

}  // namespace

// xorshift never leaves state 0, which would turn the noise into a constant, so seed 0 becomes 1.
ClipBuilder::ClipBuilder(double seconds, std::uint32_t noiseSeed)
    : mix_(static_cast<std::size_t>(std::round(seconds * kSampleRate)), 0.0),
      noiseState_(noiseSeed == 0 ? 1u : noiseSeed) {}

ClipBuilder& ClipBuilder::add(const Tone& tone) {
    const auto [first, last] = sampleRange(tone.start, tone.duration, mix_.size());
    // Equal times give equal pitch ratios: a glide from 2000 to 180 Hz passes 600 Hz halfway. Both
    // ends must be above 0 for the logarithm.
    const double glide = std::log(tone.endHz / tone.startHz);
    double phase = 0;
    for (std::size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) / kSampleRate;
        double hz = tone.startHz * std::exp(glide * t / tone.duration);
        hz *= 1.0 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        mix_[i] += tone.amplitude * envelopeAt(tone.envelope, t, tone.duration) * waveAt(tone.wave, phase, hz);
        // Summing the phase keeps the wave continuous while the pitch moves; wrapping keeps it in
        // [0, 1), which the triangle formula needs.
        phase += hz / kSampleRate;
        phase -= std::floor(phase);
    }
    return *this;
}

ClipBuilder& ClipBuilder::add(const NoiseBurst& burst) {
    const auto [first, last] = sampleRange(burst.start, burst.duration, mix_.size());
    const double smoothing = 1.0 - std::exp(-kTwoPi * burst.cutoffHz / kSampleRate);
    double filtered = 0;
    for (std::size_t i = first; i < last; ++i) {
        // xorshift32: tiny, and the same on every platform, unlike the standard distributions.
        noiseState_ ^= noiseState_ << 13;
        noiseState_ ^= noiseState_ >> 17;
        noiseState_ ^= noiseState_ << 5;
        const double white = static_cast<double>(noiseState_) / 2147483648.0 - 1.0;
        filtered += smoothing * (white - filtered);
        const double t = static_cast<double>(i - first) / kSampleRate;
        mix_[i] += burst.amplitude * envelopeAt(burst.envelope, t, burst.duration) * filtered;
    }
    return *this;
}

std::vector<float> ClipBuilder::finish(double peak) const {
    double loudest = 0;
    for (double sample : mix_) loudest = std::max(loudest, std::abs(sample));
    // Scaling waits for the whole mix, so overlapping parts may sum past 1 without clipping.
    const double gain = loudest > 0 ? peak / loudest : 0.0;
    std::vector<float> out;
    out.reserve(mix_.size());
    for (double sample : mix_) out.push_back(static_cast<float>(sample * gain));
    return out;
}

}  // namespace orchard::synth
