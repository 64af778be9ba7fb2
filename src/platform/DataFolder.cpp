/*
 * Chooses the data folder by a fixed order of precedence, then makes sure that it exists. Choosing
 * only reads the options and the environment; the disk is first touched when the folder is
 * created.
 */
#include "platform/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace orchard::platform {
namespace {

std::optional<std::filesystem::path> environmentPath(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path chooseDataFolder(const DataFolderOptions& options) {
    if (options.commandLine) return *options.commandLine;
    if (auto dir = environmentPath("ORCHARD_DATA_DIR")) return *dir;
    // A relative value falls through to HOME. The command line, ORCHARD_DATA_DIR and HOME are
    // taken as given, relative or not.
    if (auto xdg = environmentPath("XDG_DATA_HOME"); xdg && xdg->is_absolute()) return *xdg / "orchard";
    if (auto home = environmentPath("HOME")) return *home / ".local" / "share" / "orchard";
    throw std::system_error(ENOENT, std::generic_category(),
                            "no data folder: set ORCHARD_DATA_DIR, XDG_DATA_HOME or HOME");
}

}  // namespace

std::filesystem::path resolveDataFolder(const DataFolderOptions& options) {
    std::filesystem::path folder = chooseDataFolder(options);
    std::error_code ec;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(folder, ec);
    if (ec) throw std::system_error(ec, "cannot create data folder " + folder.string());
    return folder;
}

}  // namespace orchard::platform
