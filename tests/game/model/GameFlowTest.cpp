// The level's phase: every move from every phase, allowed or refused, and
// what each phase says to its readers.

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "../FlowInPhase.h"
#include "game/model/GameFlow.h"

namespace orchard::game::model {
namespace {

using P = Phase;
using E = FlowEvent;

// The table test loops over these two arrays, 7 phases by 6 events, so a phase or event added to
// the enums is covered only once it is listed here too.
constexpr std::array kPhases{P::CountingDown, P::PausedInStartDelay, P::Playing, P::Paused, P::TimeUp, P::Won, P::Lost};
constexpr std::array kEvents{E::StartDelayOver, E::Pause, E::Resume, E::TimeRanOut, E::Win, E::Lose};

struct Move {
    Phase from;
    FlowEvent event;
    Phase to;
};

/// Every allowed move; any pair not listed changes nothing.
constexpr std::array kAllowed{
    Move{P::CountingDown, E::StartDelayOver, P::Playing},
    Move{P::CountingDown, E::Pause, P::PausedInStartDelay},
    Move{P::PausedInStartDelay, E::Resume, P::CountingDown},
    Move{P::PausedInStartDelay, E::StartDelayOver, P::Paused},
    Move{P::Playing, E::Pause, P::Paused},
    Move{P::Playing, E::TimeRanOut, P::TimeUp},
    Move{P::Paused, E::Resume, P::Playing},
    Move{P::TimeUp, E::Win, P::Won},
    Move{P::TimeUp, E::Lose, P::Lost},
};

// Gives the expected answer from the table alone, without asking the code under test. The scan
// stops at the first match, so a second row for the same phase and event would have no effect.
std::optional<Phase> allowed(Phase from, FlowEvent event) {
    for (const Move& move : kAllowed)
        if (move.from == from && move.event == event) return move.to;
    return std::nullopt;
}

/// The flow in `phase`, by allowed moves.
GameFlow reach(Phase phase) {
    const GameFlow flow = game::test::flowIn(phase);
    // EXPECT does not stop the test, so a flow in the wrong phase is still returned and the
    // caller's own checks go on to run.
    EXPECT_EQ(flow.phase(), phase);
    return flow;
}

TEST(GameFlow, ALevelOpensCountingDown) { EXPECT_EQ(GameFlow{}.phase(), P::CountingDown); }

// Each pair goes through both the plain function and the stateful flow, which must agree. Pause
// from Paused, for one, has no row: nextPhase gives nothing, apply returns false and the phase
// stays Paused. StartDelayOver while paused in the delay does have a row and leads to Paused, so
// the pause outlasts the delay.
TEST(GameFlow, EveryMoveFromEveryPhaseIsTheTablesOrNone) {
    for (const Phase from : kPhases) {
        for (const FlowEvent event : kEvents) {
            SCOPED_TRACE(testing::Message() << "from " << static_cast<int>(from) << " by " << static_cast<int>(event));
            const std::optional<Phase> expected = allowed(from, event);
            EXPECT_EQ(nextPhase(from, event), expected);
            // A new flow for each pair, because apply may move it and the next event must again
            // start from the same phase.
            GameFlow flow = reach(from);
            EXPECT_EQ(flow.apply(event), expected.has_value());
            EXPECT_EQ(flow.phase(), expected.value_or(from)) << "a refused move changes nothing";
        }
    }
}

// Both paused phases report paused, but only Paused reports started as well. Time stays up after
// the level is won or lost, so timeIsUp alone does not tell that the outcome is still open;
// decided does.
TEST(GameFlow, EachPhaseTellsWhetherStartedPausedTimeUpAndDecided) {
    struct Says {
        Phase phase;
        bool started;
        bool paused;
        bool timeIsUp;
        bool decided;
    };
    for (const Says& c :
         {Says{P::CountingDown, false, false, false, false}, Says{P::PausedInStartDelay, false, true, false, false},
          Says{P::Playing, true, false, false, false}, Says{P::Paused, true, true, false, false},
          Says{P::TimeUp, true, false, true, false}, Says{P::Won, true, false, true, true},
          Says{P::Lost, true, false, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.phase));
        const GameFlow flow = reach(c.phase);
        EXPECT_EQ(flow.started(), c.started);
        EXPECT_EQ(flow.paused(), c.paused);
        EXPECT_EQ(flow.timeIsUp(), c.timeIsUp);
        EXPECT_EQ(flow.decided(), c.decided);
    }
}

}  // namespace
}  // namespace orchard::game::model
