#pragma once
// `orchard --headless --replay FILE [--state OUT]`: a replay played without a
// window or sound device, as fast as it goes.

#include "app/AppOptions.h"

namespace orchard::app {

/// Plays `options.replay` on the headless front end in a data folder of its
/// own made from the file's header, then writes the final state to
/// `options.state` (or prints it). Returns the process exit status.
/// @throws ReplayFileError for an unreadable or broken file; std::exception
///         when the game cannot start.
int runHeadlessReplay(const AppOptions& options);

}  // namespace orchard::app
