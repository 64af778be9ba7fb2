/*
 * Builds both paths from one folder function, so the folder created and the file written agree.
 */
#include "game/levels/LevelFilePath.h"

namespace orchard::game {

std::string levelFileFolder(const std::filesystem::path& dataFolder) { return dataFolder.string() + "/DataFile"; }

std::string levelFilePath(const std::filesystem::path& dataFolder) {
    return levelFileFolder(dataFolder) + "/MapData.dat";
}

}  // namespace orchard::game
