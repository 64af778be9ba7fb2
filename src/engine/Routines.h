#pragma once
// Keeps the running routines of all components and resumes them when their
// wake time has come.

#include <vector>

#include "engine/Routine.h"

namespace orchard::engine {

class Component;

class Routines {
public:
    /// Runs `routine` up to its first co_await and keeps it if it is not done.
    void start(Component& owner, Routine routine);
    /// Resumes, in start order, every routine whose wake time is at or before
    /// `now`. A routine started during this pass waits for the next one.
    void resumeDue(double now);
    /// Ends (destroys) every routine of `owner`.
    void cancel(const Component& owner);
    /// Ends every routine.
    void clear() { running_.clear(); }
    std::size_t count() const { return running_.size(); }

private:
    struct Running {
        Component* owner = nullptr;
        Routine routine;
    };
    std::vector<Running> running_;
    bool resuming_ = false;
};

}  // namespace orchard::engine
