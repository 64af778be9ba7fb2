#pragma once
// Where the game keeps what must outlive a run: preferences and the level list file.

#include <filesystem>
#include <optional>

namespace orchard::platform {

/// How the data folder was asked for, besides the environment.
struct DataFolderOptions {
    /// The folder given on the command line; wins over every environment variable.
    std::optional<std::filesystem::path> commandLine;
};

/// The persistent data folder: `options.commandLine`, else $ORCHARD_DATA_DIR,
/// else $XDG_DATA_HOME/orchard, else $HOME/.local/share/orchard. Empty variables
/// count as unset; a relative $XDG_DATA_HOME is ignored, as the XDG base
/// directory rules require. The folder is created with its parents when missing.
/// @throws std::system_error naming the folder when it cannot be created or is
/// not a folder, or when none of the variables gives a place for it.
std::filesystem::path resolveDataFolder(const DataFolderOptions& options);

}  // namespace orchard::platform
