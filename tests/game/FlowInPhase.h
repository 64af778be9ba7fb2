#pragma once
// A level's flow put into a phase by allowed moves only, for tests that
// start from a phase.

#include <initializer_list>

#include "game/model/GameFlow.h"

namespace orchard::game::test {

/// A fresh flow moved to `phase` along the shortest allowed path.
inline model::GameFlow flowIn(model::Phase phase) {
    using E = model::FlowEvent;
    model::GameFlow flow;
    const auto go = [&flow](std::initializer_list<E> events) {
        for (const E event : events) flow.apply(event);
    };
    switch (phase) {
    case model::Phase::CountingDown:
        break;
    case model::Phase::PausedInStartDelay:
        go({E::Pause});
        break;
    case model::Phase::Playing:
        go({E::StartDelayOver});
        break;
    case model::Phase::Paused:
        go({E::StartDelayOver, E::Pause});
        break;
    case model::Phase::TimeUp:
        go({E::StartDelayOver, E::TimeRanOut});
        break;
    case model::Phase::Won:
        go({E::StartDelayOver, E::TimeRanOut, E::Win});
        break;
    case model::Phase::Lost:
        go({E::StartDelayOver, E::TimeRanOut, E::Lose});
        break;
    }
    return flow;
}

}  // namespace orchard::game::test
