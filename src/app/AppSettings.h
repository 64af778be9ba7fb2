#pragma once
// The app's settings: the file named by --settings, else the one in the user's
// config folder, with ORCHARD_<key> environment overrides (docs/settings.md).
// What they put into the game's session: launch/SessionSettings.h.

#include <filesystem>

#include "platform/settings/Settings.h"

namespace orchard::app {

/// Reads the settings every service of the app declares. `explicitFile`
/// empty means the default file, which may be missing. Each problem is
/// written to the log as one line.
/// @throws platform::SettingsFileError when `explicitFile` cannot be read, or
///         when the file holds the mail password and others can read it.
platform::Settings loadAppSettings(const std::filesystem::path& explicitFile);

}  // namespace orchard::app
