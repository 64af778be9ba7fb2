#pragma once
// A way for one thread to cut short the fetches that another thread runs: the
// ad network stops its worker's manifest and image downloads this way when it
// is destroyed, so that a server that never answers does not hold it up.

#include <atomic>
#include <functional>
#include <mutex>

namespace orchard::platform::ads {

class FetchStop {
public:
    /// Cuts short the fetch in progress, if any, and every later one: they
    /// fail at once. Any thread; returns without waiting for the fetch.
    void stop();
    /// True once stop() was called. Any thread.
    bool stopped() const { return stopped_.load(); }

    /// For a fetch while it runs: `wake` (safe to call from any thread) wakes
    /// it from its wait so that it sees stopped(). Unregisters on destruction.
    class Waking {
    public:
        Waking(FetchStop& stop, std::function<void()> wake);
        ~Waking();
        Waking(const Waking&) = delete;
        Waking& operator=(const Waking&) = delete;

    private:
        FetchStop& stop_;
    };

private:
    std::atomic<bool> stopped_{false};
    std::mutex mutex_;
    /// The running fetch's wake-up, under mutex_; empty when none runs.
    std::function<void()> wake_;
};

}  // namespace orchard::platform::ads
