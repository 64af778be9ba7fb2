#pragma once
// Where the game's assets (scenes, sprites, sounds, the house ads) are read
// from: the program, the tools and the tests all ask here.

#include <filesystem>
#include <string>

namespace orchard::platform {

/// The assets folder: $ORCHARD_ASSETS when set, else the installed one beside
/// the program (see chooseAssetsFolder), else the source tree's assets/.
std::filesystem::path assetsFolder();

/// Where an installed program looks for its assets, relative to its own
/// folder (such as "../share/orchard"), as the build was configured.
std::filesystem::path installedAssetsFolder();

/// The choice behind assetsFolder(): `fromEnvironment` when not empty; else
/// `installedRelative` (a path such as "../share/orchard") taken from the
/// folder of `executable` when it holds a scenes/ folder; else `sourceAssets`.
std::filesystem::path chooseAssetsFolder(const std::string& fromEnvironment, const std::filesystem::path& executable,
                                         const std::filesystem::path& installedRelative,
                                         const std::filesystem::path& sourceAssets);

}  // namespace orchard::platform
