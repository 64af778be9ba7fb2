#pragma once
// The recipes of the game's sound effects.

#include <string>
#include <vector>

namespace orchard::synth {

/// One finished sound effect; `name` is its file name without ".wav" (lower_snake_case).
struct NamedClip {
    std::string name;
    std::vector<float> samples;  ///< mono, at kSampleRate, within [-1, 1]
};

/// Number of chain link chimes, link_1 to link_N: the chime for a chain of n pieces is
/// link_min(n, N), a step higher on a pentatonic scale for each piece.
inline constexpr int kLinkChimes = 8;

/// Every sound effect of the game, each under one second, in a fixed order:
/// click, link_1 … link_8, release, bonus, thaw, power_area, power_line, power_cross,
/// lose, win, star.
std::vector<NamedClip> gameSounds();

}  // namespace orchard::synth
