/*
 * Checks scene names by their text alone and lists the scenes on disk.
 */
#include "launch/SceneNames.h"

#include <algorithm>
#include <system_error>

namespace orchard::launch {

bool isSceneName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && !name.starts_with(".");
}

std::vector<std::string> sceneNames(const std::filesystem::path& assets) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that cannot be opened yields no entries instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(assets / "scenes", error)) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace orchard::launch
