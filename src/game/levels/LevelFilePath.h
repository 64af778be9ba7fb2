#pragma once
// Where the level list file lives inside the application's data folder.

#include <filesystem>
#include <string>

namespace orchard::game {

/// The data folder followed by "/DataFile": the folder of the level list file.
std::string levelFileFolder(const std::filesystem::path& dataFolder);

/// The data folder followed by "/DataFile/MapData.dat": the level list file.
std::string levelFilePath(const std::filesystem::path& dataFolder);

}  // namespace orchard::game
