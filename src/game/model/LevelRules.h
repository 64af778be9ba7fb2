#pragma once
// How a level ends: when the countdown has fallen below 0 the level is
// decided once, won when the score has reached the target, with one to
// three stars by the margin, and lost otherwise.

namespace orchard::game::model {

/// The countdown of a level: `seconds` left; the level is decided in the
/// first frame in which it is below 0 (reaching exactly 0 is not yet the end).
constexpr bool timeIsUp(float seconds) { return seconds < 0.0f; }

/// Stars of a won level: 1 up to target + 49, 2 up to target + 99, else 3.
constexpr int starsFor(int score, int targetScore) {
    if (score < targetScore + 50) return 1;
    if (score < targetScore + 100) return 2;
    return 3;
}

struct LevelOutcome {
    bool won = false;
    /// 1..3 for a win, 0 for a loss.
    int stars = 0;
};

/// The outcome of a level whose time is up with `score` against `targetScore`.
constexpr LevelOutcome decideLevel(int score, int targetScore) {
    if (score < targetScore) return {};
    return {true, starsFor(score, targetScore)};
}

}  // namespace orchard::game::model
