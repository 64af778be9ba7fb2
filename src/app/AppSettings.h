#pragma once
// The app's settings: the file named by --settings, else the one in the user's
// config folder, with ORCHARD_<key> environment overrides (docs/settings.md).

#include <filesystem>

#include "platform/ads/AdSettings.h"
#include "platform/mail/MailSettings.h"
#include "platform/settings/Settings.h"

namespace orchard::game {
class GameSession;
}

namespace orchard::app {

/// Reads the settings every service of the app declares. `explicitFile`
/// empty means the default file, which may be missing. Each problem is
/// written to the log as one line.
/// @throws platform::SettingsFileError when `explicitFile` cannot be read, or
///         when the file holds the mail password and others can read it.
platform::Settings loadAppSettings(const std::filesystem::path& explicitFile);

/// Puts the switch and the four ad units into the session `game`, where the
/// ad controller reads them.
void applyAdSettings(game::GameSession& game, const platform::ads::AdSettings& settings);

/// Ads off and no units in the session `game`. Ads come from a worker thread
/// at times of their own, which no replay could repeat: recorded and replayed
/// games run without them.
void switchAdsOff(game::GameSession& game);

/// Puts the relay, recipient and contact address into the session `game`,
/// where the cash-out form reads them.
void applyMailSettings(game::GameSession& game, const platform::mail::MailSettings& settings);

/// Puts the game's page (MoreGamesUrl) into the session `game`, where the
/// pause panel's "MORE" reads it.
void applyGamePageSetting(game::GameSession& game, const platform::Settings& settings);

}  // namespace orchard::app
