#pragma once
// Runs the game in a window as the command line asks.

#include "app/AppOptions.h"

namespace orchard::app {

/// The scene started when --scene is not given.
inline constexpr const char* kFirstScene = "loading";

/// Opens the window, loads the first scene (or, with `options.level`, hands
/// that level to the play state and loads "play") and runs frames until the
/// window closes, or for `options.frames` frames of 1/60 s each (saving the
/// last one when `options.screenshot` is set). With `options.record` the
/// game runs without ads at a fixed 1/60 s a frame, held to the clock, and its
/// input goes to that replay file; with `options.replay` the window plays that
/// file instead of taking input (see ReplayPlayback.h). `options.state` gets
/// the state once the game has settled. Returns the process exit status.
/// @throws LevelFileError or LevelNotInList (before any window opens) for
///         `options.level`; platform::SettingsFileError for an unreadable
///         `options.settingsFile`; sdl::NoDisplayError without a display;
///         ReplayFileError for an unreadable replay; std::exception for other
///         set-up failures.
int runApp(const AppOptions& options);

}  // namespace orchard::app
