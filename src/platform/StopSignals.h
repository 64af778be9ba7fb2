#pragma once
// A stop asked for by SIGTERM or SIGINT (a kill, Ctrl+C) taken as a request
// instead of the end of the process, so that the work in hand stops at its
// next frame and what it made (a replay's scratch data folder) is removed on
// the way out. Desktop only.

namespace orchard::platform {

/// While it lives, SIGTERM and SIGINT only note that a stop was asked for;
/// the handlers before it come back when it goes. One at a time.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    /// The signal that asked for a stop since this object was made, or 0.
    int received() const;
    /// The exit status a shell gives a process that signal ended: 128 + it.
    int exitStatus() const { return 128 + received(); }
};

}  // namespace orchard::platform
