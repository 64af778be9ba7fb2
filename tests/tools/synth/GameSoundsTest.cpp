/*
 * Checks the generated sound clips as data: their names, length, loudness, quiet ends, rising
 * chime pitch and repeatability. The tests share one set, made on the first call of clips(); the
 * last test makes a second set and compares the two.
 */
#include "synth/GameSounds.h"
#include "synth/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>
#include <string>

namespace {

using orchard::synth::gameSounds;
using orchard::synth::kSampleRate;
using orchard::synth::NamedClip;

const std::vector<NamedClip>& clips() {
    static const std::vector<NamedClip> all = gameSounds();
    return all;
}

const NamedClip& clip(const std::string& name) {
    const auto& all = clips();
    const auto found = std::find_if(all.begin(), all.end(), [&](const auto& c) { return c.name == name; });
    EXPECT_NE(found, all.end()) << name;
    return *found;
}

// Zero crossings per second over the clip's first `seconds`: the pitch of a voice whose
// fundamental dominates its overtones, as our chimes' does.
double crossingsPerSecond(const std::vector<float>& samples, double seconds) {
    // Stops at the end of a shorter clip, but the division below still uses the full `seconds`, so
    // the rate holds only for clips at least that long.
    const auto count = std::min(samples.size(), static_cast<std::size_t>(seconds * kSampleRate));
    int crossings = 0;
    for (std::size_t i = 1; i < count; ++i) {
        // A tone changes sign twice per cycle, so 440 Hz counts as about 880. The caller compares
        // ratios, where the factor of two cancels.
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    }
    return crossings / seconds;
}

TEST(GameSounds, ProvidesEverySoundTheGamePlaysUnderItsFileName) {
    std::set<std::string> names;
    for (const auto& c : clips()) {
        // insert() reports false for a name already in the set, which catches duplicates.
        EXPECT_TRUE(names.insert(c.name).second) << c.name << " twice";
        // Lower-case words joined by single underscores: "link_1" passes, "Link1" and "link__1" do
        // not.
        EXPECT_TRUE(std::regex_match(c.name, std::regex("[a-z][a-z0-9]*(_[a-z0-9]+)*"))) << c.name;
    }
    for (const char* name :
         {"click", "release", "bonus", "thaw", "power_area", "power_line", "power_cross", "lose", "win", "star"}) {
        EXPECT_TRUE(names.contains(name)) << name;
    }
    for (int n = 1; n <= orchard::synth::kLinkChimes; ++n) {
        EXPECT_TRUE(names.contains("link_" + std::to_string(n))) << n;
    }
}

TEST(GameSounds, EveryClipIsShortAudibleUnclippedAndStartsAndEndsQuietly) {
    for (const auto& c : clips()) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.samples.empty());
        // Fewer samples than the sample rate means less than one second.
        EXPECT_LT(c.samples.size(), static_cast<std::size_t>(kSampleRate));
        float peak = 0;
        for (float s : c.samples) peak = std::max(peak, std::abs(s));
        EXPECT_GE(peak, 0.3f);
        EXPECT_LE(peak, 1.0f);
        // A clip that starts or stops away from zero is heard as a click.
        EXPECT_LT(std::abs(c.samples.front()), 0.05f);
        EXPECT_LT(std::abs(c.samples.back()), 0.01f);
    }
}

TEST(GameSounds, LinkChimesRiseInPitchWithTheChainLength) {
    double previous = 0;
    for (int n = 1; n <= orchard::synth::kLinkChimes; ++n) {
        const double pitch = crossingsPerSecond(clip("link_" + std::to_string(n)).samples, 0.1);
        // Each chime must be over 8% higher than the one before. A semitone is about 6%, so a step
        // of one semitone would fail. The first is compared with 0 and needs only some crossings.
        EXPECT_GT(pitch, previous * 1.08) << "link_" << n;
        previous = pitch;
    }
}

TEST(GameSounds, AreTheSameOnEveryRun) {
    const auto again = gameSounds();
    ASSERT_EQ(again.size(), clips().size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        // Samples are compared exactly, without a tolerance, so any varying input to the synthesis
        // shows up here.
        EXPECT_EQ(again[i].samples, clips()[i].samples) << again[i].name;
    }
}

}  // namespace
