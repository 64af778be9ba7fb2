#pragma once
// Where the app's log goes: the log file in the user's state folder, and the
// terminal for warnings (every line with --verbose), so that a player's
// terminal stays quiet while the detail stays at hand.

namespace orchard::app {

/// Opens the log file (platform::defaultLogFile) and sets what the terminal
/// shows. When no log file can be opened, every line stays on the terminal
/// and one warning says why. Once per process, before the first log line.
void startAppLog(bool verbose);

}  // namespace orchard::app
