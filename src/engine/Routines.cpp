#include "engine/Routines.h"

#include <algorithm>

#include "engine/StepGuard.h"
#include "engine/Time.h"

namespace orchard::engine {

void Routines::start(Component& owner, Routine routine) {
    // A routine that throws is finished; the failure is logged like any step's.
    runGuarded(owner, "routine", [&routine] { routine.resume(); });
    if (!routine.done()) running_.push_back(Running{&owner, std::move(routine)});
}

void Routines::resumeDue(double now) {
    struct ResumingFlag {
        bool& flag;
        explicit ResumingFlag(bool& f) : flag(f) { flag = true; }
        ~ResumingFlag() { flag = false; }
    } resuming{resuming_};
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Indexing afresh each time: a resumed routine may start others, which
        // can move the vector's entries (never the coroutine frames).
        if (running_[i].owner == nullptr || !Time::isDue(running_[i].routine.wakeTime(), now)) continue;
        runGuarded(*running_[i].owner, "routine", [this, i] { running_[i].routine.resume(); });
    }
    std::erase_if(running_, [](const Running& r) { return r.owner == nullptr || r.routine.done(); });
}

void Routines::cancel(const Component& owner) {
    if (resuming_) {
        // The coroutine frame may be on the stack right now; drop it after the pass.
        for (Running& r : running_)
            if (r.owner == &owner) r.owner = nullptr;
        return;
    }
    std::erase_if(running_, [&owner](const Running& r) { return r.owner == &owner; });
}

}  // namespace orchard::engine
