/*
 * Synthesises the game's sound effects as lists of samples, without reading any recording. Each
 * recipe starts a ClipBuilder of fixed length, mixes tones, noise bursts and bell notes into it,
 * then calls finish, which scales the mix to a chosen peak. Amplitudes within a recipe therefore
 * only set the balance between its voices, while the peak sets how loud one effect is against
 * another. Recipes share no state, and those that use noise pass a seed of their own. gameSounds
 * runs them all and pairs each result with its name.
 */
#include "synth/GameSounds.h"

#include "synth/Synth.h"

#include <array>
#include <cmath>

namespace orchard::synth {
namespace {

// Equal temperament: twelve semitones double the frequency, and negative counts go below A4. For
// example 3 gives 440 * 2^(3/12), about 523 Hz, and -9 gives about 262 Hz.
double noteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A bell-like voice: a fundamental with two quicker, quieter overtones.
void addBell(ClipBuilder& clip, double start, double hz, double amplitude, double decay) {
    // Five time constants leave under 1% of the level (e^-5), so the voice can stop there unheard.
    // A bell thus takes decay * 5 seconds from its start, and the caller's clip must have room for
    // that.
    clip.add(Tone{.start = start,
                  .duration = decay * 5,
                  .startHz = hz,
                  .endHz = hz,
                  .amplitude = amplitude,
                  .envelope = {.attack = 0.002, .decay = decay}});
    // An octave above the fundamental, fading twice as fast.
    clip.add(Tone{.start = start,
                  .duration = decay * 3,
                  .startHz = hz * 2,
                  .endHz = hz * 2,
                  .amplitude = amplitude * 0.35,
                  .envelope = {.attack = 0.002, .decay = decay * 0.5}});
    // 4.2 is not a whole multiple of the fundamental, which gives the strike its metallic edge. It
    // fades four times as fast, so the note soon settles into a purer tone.
    clip.add(Tone{.start = start,
                  .duration = decay * 2,
                  .startHz = hz * 4.2,
                  .endHz = hz * 4.2,
                  .amplitude = amplitude * 0.12,
                  .envelope = {.attack = 0.001, .decay = decay * 0.25}});
}

std::vector<float> click() {
    ClipBuilder clip(0.06, 11);
    // The pitch drops an octave while the level falls with a 12 ms time constant, so the ear takes
    // it as a tap and not as a note.
    clip.add(Tone{.duration = 0.05, .startHz = 1800, .endHz = 900, .envelope = {.attack = 0.001, .decay = 0.012}});
    clip.add(NoiseBurst{
        .duration = 0.015, .amplitude = 0.5, .envelope = {.attack = 0.0005, .decay = 0.004}, .cutoffHz = 6000});
    return clip.finish(0.6);
}

// The clock of a level's last seconds: a short wooden knock, lower and drier than a button's click.
std::vector<float> clockTick() {
    ClipBuilder clip(0.08, 29);
    // The pitch barely falls here, unlike the octave drop in click, which keeps the knock dry.
    clip.add(Tone{.duration = 0.05,
                  .startHz = 1250,
                  .endHz = 1100,
                  .amplitude = 0.8,
                  .envelope = {.attack = 0.0005, .decay = 0.008}});
    clip.add(NoiseBurst{
        .duration = 0.02, .amplitude = 0.6, .envelope = {.attack = 0.0005, .decay = 0.003}, .cutoffHz = 3500});
    // The lowest peak of all the effects.
    return clip.finish(0.5);
}

// Major pentatonic from C5 upwards: C D E G A C D E.
std::vector<float> linkChime(int step) {
    // Semitones from A4, one entry per chime. If kLinkChimes grows without new entries here, the
    // missing ones are zero and sound as A4, breaking the rising scale. The index is unchecked, so
    // step must lie in 0 to kLinkChimes - 1.
    static constexpr std::array<int, kLinkChimes> kFromA4 = {3, 5, 7, 10, 12, 15, 17, 19};
    ClipBuilder clip(0.3);
    addBell(clip, 0, noteHz(kFromA4[static_cast<std::size_t>(step)]), 1.0, 0.055);
    return clip.finish(0.55);
}

std::vector<float> releasePop() {
    ClipBuilder clip(0.22, 23);
    clip.add(Tone{.duration = 0.12, .startHz = 950, .endHz = 260, .envelope = {.attack = 0.002, .decay = 0.04}});
    // A quiet upward chirp that enters while the main tone is still falling. It ends at 0.21 s,
    // just inside the 0.22 s clip.
    clip.add(Tone{.start = 0.05,
                  .duration = 0.16,
                  .startHz = 1300,
                  .endHz = 1900,
                  .amplitude = 0.35,
                  .envelope = {.attack = 0.004, .decay = 0.04}});
    clip.add(NoiseBurst{
        .duration = 0.03, .amplitude = 0.4, .envelope = {.attack = 0.001, .decay = 0.008}, .cutoffHz = 3000});
    return clip.finish(0.75);
}

std::vector<float> bonusFanfare() {
    // The last note starts at 0.21 s and lasts 0.6 s, so it ends at 0.81 s. A voice cut off by the
    // end of the clip would lose its closing fade, so lengthen the clip along with the notes.
    ClipBuilder clip(0.85);
    static constexpr std::array<int, 4> kArpeggio = {3, 7, 10, 15};  // C5 E5 G5 C6
    for (std::size_t i = 0; i < kArpeggio.size(); ++i) {
        const double start = 0.07 * static_cast<double>(i);
        const double hz = noteHz(kArpeggio[i]);
        const bool last = i + 1 == kArpeggio.size();
        // Notes start 0.07 s apart but last 0.2 s, so they overlap into a chord. Only the last is
        // held, with a slight vibrato.
        clip.add(Tone{.start = start,
                      .duration = last ? 0.6 : 0.2,
                      .startHz = hz,
                      .endHz = hz,
                      .wave = Wave::Square,
                      .amplitude = 0.5,
                      .envelope = {.attack = 0.005, .decay = last ? 0.2 : 0.07},
                      .vibratoHz = last ? 6.0 : 0.0,
                      .vibratoDepth = last ? 0.006 : 0.0});
        // A soft bell an octave higher marks the start of each note.
        addBell(clip, start, hz * 2, 0.3, 0.05);
    }
    return clip.finish(0.8);
}

std::vector<float> thawCrack() {
    ClipBuilder clip(0.5, 37);
    // Start times in seconds. The uneven gaps, 25 to 50 ms, keep the cracks from sounding like a
    // steady rattle, and the 10 ms decay keeps them apart although each burst lasts 50 ms.
    static constexpr std::array<double, 5> kCracks = {0.0, 0.035, 0.06, 0.11, 0.15};
    for (double start : kCracks) {
        clip.add(NoiseBurst{.start = start,
                            .duration = 0.05,
                            .amplitude = 1.0,
                            .envelope = {.attack = 0.0005, .decay = 0.01},
                            .cutoffHz = 7000});
    }
    static constexpr std::array<double, 3> kTinkles = {2637, 3520, 4186};
    for (std::size_t i = 0; i < kTinkles.size(); ++i) {
        // The bells start at 0.08, 0.14 and 0.20 s, so the first comes in among the cracks and the
        // last rings on after them.
        addBell(clip, 0.08 + 0.06 * static_cast<double>(i), kTinkles[i], 0.35, 0.045);
    }
    return clip.finish(0.7);
}

std::vector<float> powerArea() {
    ClipBuilder clip(0.8, 41);
    clip.add(Tone{
        .duration = 0.7, .startHz = 150, .endHz = 38, .amplitude = 1.0, .envelope = {.attack = 0.003, .decay = 0.18}});
    // An amplitude above 1 is fine here, because finish rescales the whole mix. It makes this low
    // rumble outweigh the tone.
    clip.add(
        NoiseBurst{.duration = 0.6, .amplitude = 1.4, .envelope = {.attack = 0.002, .decay = 0.12}, .cutoffHz = 900});
    // A short, brighter burst that gives the blast its sharp front.
    clip.add(
        NoiseBurst{.duration = 0.08, .amplitude = 0.5, .envelope = {.attack = 0.001, .decay = 0.02}, .cutoffHz = 5000});
    return clip.finish(0.9);
}

std::vector<float> powerLine() {
    ClipBuilder clip(0.45, 43);
    clip.add(Tone{.duration = 0.4,
                  .startHz = 2000,
                  .endHz = 180,
                  .wave = Wave::Saw,
                  .amplitude = 0.8,
                  .envelope = {.attack = 0.003, .decay = 0.12}});
    // A second saw slightly above the first. The two beat against each other, from 30 times a
    // second at the start down to 5 at the end, which thickens the sweep.
    clip.add(Tone{.duration = 0.4,
                  .startHz = 2030,
                  .endHz = 185,
                  .wave = Wave::Saw,
                  .amplitude = 0.5,
                  .envelope = {.attack = 0.003, .decay = 0.12}});
    clip.add(
        NoiseBurst{.duration = 0.3, .amplitude = 0.6, .envelope = {.attack = 0.02, .decay = 0.08}, .cutoffHz = 2500});
    return clip.finish(0.85);
}

std::vector<float> powerCross() {
    ClipBuilder clip(0.8, 47);
    clip.add(Tone{.duration = 0.4,
                  .startHz = 1900,
                  .endHz = 220,
                  .wave = Wave::Saw,
                  .amplitude = 0.7,
                  .envelope = {.attack = 0.003, .decay = 0.12}});
    // Rises while the first saw falls. Their pitches meet about 0.24 s in, near 520 Hz.
    clip.add(Tone{.start = 0.08,
                  .duration = 0.4,
                  .startHz = 240,
                  .endHz = 1700,
                  .wave = Wave::Saw,
                  .amplitude = 0.5,
                  .envelope = {.attack = 0.01, .decay = 0.14}});
    // The low boom and its noise start together at 0.12 s, after both sweeps have begun. Change
    // the two starts as a pair.
    clip.add(Tone{.start = 0.12,
                  .duration = 0.65,
                  .startHz = 130,
                  .endHz = 40,
                  .amplitude = 0.9,
                  .envelope = {.attack = 0.003, .decay = 0.17}});
    clip.add(NoiseBurst{.start = 0.12,
                        .duration = 0.6,
                        .amplitude = 1.1,
                        .envelope = {.attack = 0.002, .decay = 0.12},
                        .cutoffHz = 1000});
    return clip.finish(0.9);
}

std::vector<float> loseTune() {
    ClipBuilder clip(0.98);
    static constexpr std::array<int, 3> kFalling = {-2, -5, -9};  // G4 E4 C4
    for (std::size_t i = 0; i < kFalling.size(); ++i) {
        const double hz = noteHz(kFalling[i]);
        const bool last = i + 1 == kFalling.size();
        // Each note runs 0.02 s into the next, leaving no gap. The last is held and sags to 0.94
        // of its pitch, about a semitone. It ends at 0.94 s, within the 0.98 s clip.
        clip.add(Tone{.start = 0.22 * static_cast<double>(i),
                      .duration = last ? 0.5 : 0.24,
                      .startHz = hz,
                      .endHz = last ? hz * 0.94 : hz,
                      .wave = Wave::Triangle,
                      .envelope = {.attack = 0.01, .decay = last ? 0.3 : 0.15},
                      .vibratoHz = 5,
                      .vibratoDepth = 0.01});
    }
    return clip.finish(0.7);
}

std::vector<float> winTune() {
    ClipBuilder clip(0.98);
    static constexpr std::array<int, 3> kRising = {3, 7, 10};  // C5 E5 G5
    for (std::size_t i = 0; i < kRising.size(); ++i) {
        const double hz = noteHz(kRising[i]);
        clip.add(Tone{.start = 0.11 * static_cast<double>(i),
                      .duration = 0.2,
                      .startHz = hz,
                      .endHz = hz,
                      .wave = Wave::Square,
                      .amplitude = 0.5,
                      .envelope = {.attack = 0.005, .decay = 0.08}});
    }
    static constexpr std::array<int, 3> kChord = {15, 19, 22};  // C6 E6 G6
    for (int fromA4 : kChord) {
        const double hz = noteHz(fromA4);
        // The chord falls on the next beat of the run, 3 * 0.11 = 0.33 s, and ends at 0.97 s. If
        // the spacing of the rising notes changes, this start and the bell's must follow.
        clip.add(Tone{.start = 0.33,
                      .duration = 0.64,
                      .startHz = hz,
                      .endHz = hz,
                      .wave = Wave::Triangle,
                      .amplitude = 0.45,
                      .envelope = {.attack = 0.01, .decay = 0.3},
                      .vibratoHz = 6,
                      .vibratoDepth = 0.005});
        addBell(clip, 0.33, hz, 0.2, 0.08);
    }
    return clip.finish(0.8);
}

std::vector<float> starSparkle() {
    ClipBuilder clip(0.5);
    static constexpr std::array<double, 5> kSparkle = {2093, 2637, 3136, 3951, 4186};
    for (std::size_t i = 0; i < kSparkle.size(); ++i) {
        // Each bell starts 45 ms after the one before and lasts 0.25 s, so they blur into a
        // shimmer that is over by 0.43 s.
        addBell(clip, 0.045 * static_cast<double>(i), kSparkle[i], 0.6, 0.05);
    }
    return clip.finish(0.6);
}

}  // namespace

std::vector<NamedClip> gameSounds() {
    std::vector<NamedClip> clips;
    clips.push_back({"click", click()});
    for (int step = 0; step < kLinkChimes; ++step) {
        // Names count from 1 but steps from 0, so link_1 is linkChime(0).
        clips.push_back({"link_" + std::to_string(step + 1), linkChime(step)});
    }
    clips.push_back({"release", releasePop()});
    clips.push_back({"bonus", bonusFanfare()});
    clips.push_back({"thaw", thawCrack()});
    clips.push_back({"power_area", powerArea()});
    clips.push_back({"power_line", powerLine()});
    clips.push_back({"power_cross", powerCross()});
    clips.push_back({"lose", loseTune()});
    clips.push_back({"win", winTune()});
    clips.push_back({"star", starSparkle()});
    clips.push_back({"tick", clockTick()});
    return clips;
}

}  // namespace orchard::synth
