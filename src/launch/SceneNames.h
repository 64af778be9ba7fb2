#pragma once
// The names of the game's scenes, as the command line and a replay file give them.

#include <filesystem>
#include <string>
#include <vector>

namespace orchard::launch {

/// True for a name of a scene: not empty, no folder separator, not starting
/// with '.', so that it cannot name a file outside scenes/.
bool isSceneName(const std::string& name);

/// The scenes of `assets`: the names of its scenes/*.json, sorted; none when
/// the folder cannot be read.
std::vector<std::string> sceneNames(const std::filesystem::path& assets);

}  // namespace orchard::launch
