#pragma once
// A game of the report written as a replay file (docs/replay.md), so that
// `orchard --replay FILE` shows it and `orchard --headless --replay FILE`
// gives its end state.

#include <filesystem>

#include "HeadlessGame.h"

namespace orchard::balance {

/// Plays `setup` headless as the report does, writing the bot's input to `file`.
/// @returns the game's record. @throws replay::ReplayFileError when `file` cannot be written.
GameRecord recordHeadless(const GameSetup& setup, const std::filesystem::path& file);

}  // namespace orchard::balance
