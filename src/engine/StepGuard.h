#pragma once
// A failing component step ends that step only: the game's rule is that a
// missing scene object or an index outside a scene array stops the current
// step of that component for the frame while the rest of the game goes on.
// Engine-internal; components simply throw (or let .at() throw).

#include <exception>

namespace orchard::engine {

class Component;

/// Writes one log line naming the object, the component type and the step.
void reportStepFailure(const Component& component, const char* step, const std::exception& error);

/// Runs `step` for `component`; a std::exception ends the step and is logged.
template <class Step>
void runGuarded(const Component& component, const char* stepName, Step&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        reportStepFailure(component, stepName, error);
    }
}

}  // namespace orchard::engine
