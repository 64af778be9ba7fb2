#pragma once
// The flow of a level in play as one phase, and the moves between phases.
// A level opens counting down its start delay, then plays; the pause panel
// halts it (before or after the delay: the back key works from the first
// frame); when the countdown runs out the time is up and the result waits
// for the points of pieces still clearing, then the level is won or lost.
// A move that is not allowed in a phase changes nothing, so the pause panel
// and a level's result can never be "on" together.

#include <optional>

namespace orchard::game::model {

enum class Phase {
    /// The start delay: no touch input, no countdown.
    CountingDown,
    /// The pause panel opened before the start delay ended; the delay goes on.
    PausedInStartDelay,
    /// Touch input and countdown are live.
    Playing,
    /// The pause panel is open: the countdown stands still.
    Paused,
    /// The countdown has run out: no chain counts, pause and back key do
    /// nothing, and the result waits until every piece marked for clearing
    /// has added its points.
    TimeUp,
    /// Decided: the score reached the target (win panel).
    Won,
    /// Decided: below the target (game-over panel).
    Lost,
};

enum class FlowEvent {
    /// The start delay has passed.
    StartDelayOver,
    /// The pause button or the back key opens the pause panel.
    Pause,
    /// The panel's resume or the back key closes it.
    Resume,
    /// The countdown has fallen below 0.
    TimeRanOut,
    /// The result, once no piece is still to add its points.
    Win,
    Lose,
};

/// The phase that `event` leads to from `phase`; none when the move is not allowed there.
constexpr std::optional<Phase> nextPhase(Phase phase, FlowEvent event) {
    switch (event) {
    case FlowEvent::StartDelayOver:
        if (phase == Phase::CountingDown) return Phase::Playing;
        if (phase == Phase::PausedInStartDelay) return Phase::Paused;
        break;
    case FlowEvent::Pause:
        if (phase == Phase::CountingDown) return Phase::PausedInStartDelay;
        if (phase == Phase::Playing) return Phase::Paused;
        break;
    case FlowEvent::Resume:
        if (phase == Phase::PausedInStartDelay) return Phase::CountingDown;
        if (phase == Phase::Paused) return Phase::Playing;
        break;
    case FlowEvent::TimeRanOut:
        if (phase == Phase::Playing) return Phase::TimeUp;
        break;
    case FlowEvent::Win:
        if (phase == Phase::TimeUp) return Phase::Won;
        break;
    case FlowEvent::Lose:
        if (phase == Phase::TimeUp) return Phase::Lost;
        break;
    }
    return std::nullopt;
}

/// The phase of the level in play, held by the session; a fresh value is a
/// level that has just opened.
class GameFlow {
public:
    constexpr Phase phase() const { return phase_; }

    /// Moves on by `event` where that move is allowed. @returns whether it moved.
    constexpr bool apply(FlowEvent event) {
        const std::optional<Phase> next = nextPhase(phase_, event);
        if (next) phase_ = *next;
        return next.has_value();
    }

    /// The start delay is over (also once the time is up or the level decided).
    constexpr bool started() const { return phase_ != Phase::CountingDown && phase_ != Phase::PausedInStartDelay; }
    /// The pause panel is open.
    constexpr bool paused() const { return phase_ == Phase::Paused || phase_ == Phase::PausedInStartDelay; }
    /// The countdown has run out: from then on no chain counts.
    constexpr bool timeIsUp() const { return phase_ == Phase::TimeUp || decided(); }
    /// The level has been won or lost.
    constexpr bool decided() const { return phase_ == Phase::Won || phase_ == Phase::Lost; }

private:
    Phase phase_ = Phase::CountingDown;
};

}  // namespace orchard::game::model
