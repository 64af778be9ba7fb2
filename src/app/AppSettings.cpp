/*
 * Loads the app's settings from one file, checked against the keys that ads, mail and the game
 * page declare, and logs each problem found.
 */
#include "app/AppSettings.h"

#include "game/screens/GamePage.h"
#include "platform/ads/AdSettings.h"
#include "platform/Log.h"
#include "platform/mail/MailSettings.h"
#include "platform/mail/PasswordGuard.h"

namespace orchard::app {

platform::Settings loadAppSettings(const std::filesystem::path& explicitFile) {
    // Tells the loader whether the user asked for this very file, as only the default one may be
    // missing.
    const bool named = !explicitFile.empty();
    const std::filesystem::path file =
        named ? explicitFile : platform::defaultSettingsFile(platform::processEnvironment);
    std::vector<platform::SettingKey> keys = platform::ads::adSettingKeys();
    for (platform::SettingKey& key : platform::mail::mailSettingKeys()) keys.push_back(std::move(key));
    keys.push_back(game::gamePageSettingKey());
    // Comes before the load, so a refused file throws before its settings are read.
    platform::mail::refuseReadablePasswordFile(file);
    platform::Settings settings = platform::Settings::load(file, named, keys, platform::processEnvironment);
    for (const std::string& problem : settings.problems()) platform::logWarning("settings: " + problem);
    return settings;
}

}  // namespace orchard::app
