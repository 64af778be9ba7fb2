#pragma once
// The game's 84 levels as they are before the first play, and writing them as
// the level list file on the first start.

#include <filesystem>

#include "game/levels/LevelRecord.h"

namespace orchard::game {

/// Number of levels in the game.
inline constexpr int kLevelCount = 84;

/// The default table: levels 1 to 84 in order, only level 1 unlocked, no stars,
/// no scores; every record has its own fruitKinds array.
LevelList buildDefaultLevels();

/// Creates the data folder's "DataFile" folder (no error when it exists) and
/// writes the default table to the level list file in it, replacing any file there.
/// @throws std::filesystem::filesystem_error or std::system_error when the folder
///         cannot be made or the file cannot be written.
void writeDefaultLevelFile(const std::filesystem::path& dataFolder);

/// Writes the default table only when there is no level list file yet. An
/// existing file, even a damaged one, is left as it is.
/// @return true when the file was written.
/// @throws as writeDefaultLevelFile, or when the file's existence cannot be checked.
bool ensureLevelFile(const std::filesystem::path& dataFolder);

}  // namespace orchard::game
