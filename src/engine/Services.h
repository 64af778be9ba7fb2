#pragma once
// What the app installs in an engine for the whole run beside the scenes (a
// network service, a mail sender): each is reached by the game's components
// by its type, and each may add a step that the frame runs at step 1b (after
// the overlays, in the order added), the point where what its threads
// finished reaches the game. The engine knows nothing of what they are.

#include <functional>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace orchard::engine {

class Services {
public:
    /// Makes `service` the one of type T, replacing an earlier one. Not owned:
    /// it must outlive the engine (components reach it until they are destroyed).
    template <class T>
    void provide(T& service) {
        services_[std::type_index(typeid(T))] = &service;
    }
    /// The service of type T the app provided, or null when it provided none.
    template <class T>
    T* find() const {
        const auto found = services_.find(std::type_index(typeid(T)));
        return found == services_.end() ? nullptr : static_cast<T*>(found->second);
    }

    /// Adds `step`, run once per frame at step 1b after those added before it.
    /// It runs on the frame thread and may call into the game's components.
    void addStep(std::function<void()> step) { steps_.push_back(std::move(step)); }
    /// Runs every step in the order added; called by Engine::frame.
    void runSteps() {
        for (const auto& step : steps_) step();
    }

private:
    std::unordered_map<std::type_index, void*> services_;
    std::vector<std::function<void()>> steps_;
};

}  // namespace orchard::engine
