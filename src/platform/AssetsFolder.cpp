/*
 * Finds the assets by trying the environment, then the installed folder, then the source tree. The
 * choice itself takes all its inputs as parameters, while assetsFolder() gathers them from the
 * running process.
 */
#include "platform/AssetsFolder.h"

#include <cstdlib>
#include <system_error>

namespace orchard::platform {

std::filesystem::path chooseAssetsFolder(const std::string& fromEnvironment, const std::filesystem::path& executable,
                                         const std::filesystem::path& installedRelative,
                                         const std::filesystem::path& sourceAssets) {
    if (!fromEnvironment.empty()) return fromEnvironment;
    if (!executable.empty()) {
        // For /opt/bin/orchard and ../share/orchard this gives /opt/share/orchard.
        const std::filesystem::path installed = (executable.parent_path() / installedRelative).lexically_normal();
        std::error_code error;
        // An unreadable or missing folder counts as not installed, without throwing.
        if (std::filesystem::is_directory(installed / "scenes", error)) return installed;
    }
    return sourceAssets;
}

std::filesystem::path installedAssetsFolder() { return ORCHARD_INSTALLED_ASSETS; }

std::filesystem::path assetsFolder() {
    const char* fromEnvironment = std::getenv("ORCHARD_ASSETS");
    // The program's own file, not argv[0], which may be a name looked up on PATH.
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // An unset variable and an empty one are treated alike. If the link could not be read, the
    // empty path skips the installed folder.
    return chooseAssetsFolder(fromEnvironment != nullptr ? fromEnvironment : "",
                              error ? std::filesystem::path() : executable, installedAssetsFolder(),
                              ORCHARD_SOURCE_ASSETS);
}

}  // namespace orchard::platform
