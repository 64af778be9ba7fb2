#pragma once
// A game of the report in the real window: the same level, seed and strategy
// as the headless run, the bot's drags as mouse events, so the figures of the
// report can be watched being made.

#include <filesystem>
#include <optional>

#include "HeadlessGame.h"

namespace orchard::balance {

/// Plays `setup` in a window, at most as fast as the clock, until the level
/// is decided and a second after, then saves the frame to `screenshot` when
/// given.
/// @returns the game's record, to compare with the report's.
/// @throws what the SDL front end throws without a display or a renderer.
GameRecord replayInWindow(const GameSetup& setup, const std::optional<std::filesystem::path>& screenshot);

}  // namespace orchard::balance
