#pragma once
// What a model game adds to the rules: how many frames each step of the
// bot's game takes in the real play scene, where the pieces fall under
// gravity. The rules decide what a chain does; these figures decide how many
// chains fit in a level's time.
//
// Measured on the physics game, 10887 chains of levels 3, 10, 17, ..., 80
// with seeds 1 to 4 and every strategy, each with the frames of its drag, the
// frames from its release until the bot drew the next chain and its refills
// by column:
//     orchard-balance --physics --seeds 1-4 --strategy all --chains chains.txt
//         --levels 3,10,17,24,31,38,45,52,59,66,73,80
//     tools/balance/fit-time-model chains.txt
// - the drag takes one frame per member and one for the release, always;
// - the wait after a release that made refills is, by least squares,
//   74.8 frames + 1.6 per refill + 6.9 per refill of the column that took the
//   most - 4.0 for a chain long enough for a bonus (6 or more). The refills
//   come one a frame and the last one of the fullest column drops from the
//   highest; why a bonus chain settles sooner is the physics' own (the term
//   halves the bias between strategies). One chain's error is 8.6 frames rms;
//   the mean error is -0.8 frames a chain for greedy, +0.3 for powers and
//   +0.4 for hasty. The powers fired and the columns touched add nothing
//   worth a term;
// - a release that clears nothing leaves the board at rest: the next chain
//   is drawn one frame later;
// - the start delay of 2.7 s ends in frame 163: the countdown runs from frame
//   164 on, and 4769 of the report's 5040 physics games were decided at frame
//   163 plus the frames of their countdown (the others later: a drag still
//   going on, or a piece still to score). The bot drew its first chain after
//   frame 164 in every game.

#include <cmath>

namespace orchard::balance::timing {

/// The frame in which the start delay of 2.7 s ends; the countdown runs from the next.
inline constexpr int kStartDelayEndFrame = 163;
/// The frame after which the bot draws its first chain.
inline constexpr int kFirstChainFrame = kStartDelayEndFrame + 1;

/// Frames of a drag through `members` pieces, release included.
constexpr int dragFrames(int members) { return members + 1; }

inline constexpr double kRestBase = 74.8;
inline constexpr double kRestPerRefill = 1.6;
inline constexpr double kRestPerRefillOfFullestColumn = 6.9;
inline constexpr double kRestWithBonus = -4.0;

/// Frames from a chain's release until the bot draws the next one, for a
/// chain whose pieces (and powers) made `refills` refills, `fullestColumn` of
/// them in one column, and which earned a bonus or not.
inline int framesToRest(int refills, int fullestColumn, bool bonus) {
    if (refills == 0) return 1;
    return static_cast<int>(std::lround(kRestBase + kRestPerRefill * refills +
                                        kRestPerRefillOfFullestColumn * fullestColumn +
                                        (bonus ? kRestWithBonus : 0.0)));
}

}  // namespace orchard::balance::timing
