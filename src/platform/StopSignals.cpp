/*
 * Turns SIGTERM and SIGINT into a flag to poll while a StopSignals lives, and puts the earlier
 * handlers back afterwards.
 */
#include "platform/StopSignals.h"

#include <csignal>

namespace orchard::platform {
namespace {

volatile std::sig_atomic_t stopSignal = 0;

// Only what a signal handler may do: note the signal.
extern "C" void noteStop(int signal) { stopSignal = signal; }

struct sigaction earlierTerm {};
struct sigaction earlierInt {};

}  // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in; clearing later could wipe out a signal that had just
    // arrived.
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = noteStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &earlierTerm);
    sigaction(SIGINT, &action, &earlierInt);
}

StopSignals::~StopSignals() {
    sigaction(SIGTERM, &earlierTerm, nullptr);
    sigaction(SIGINT, &earlierInt, nullptr);
}

int StopSignals::received() const { return stopSignal; }

}  // namespace orchard::platform
