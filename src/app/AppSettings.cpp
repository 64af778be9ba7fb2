/*
 * Loads the app's settings once and hands them to the game session in separate steps.
 * loadAppSettings gathers the keys of the ads, the mail and the game page, then reads the file;
 * the apply functions each copy one group into the session.
 */
#include "app/AppSettings.h"

#include "game/screens/GamePage.h"
#include "game/session/GameSession.h"
#include "platform/Log.h"
#include "platform/mail/MailSettings.h"
#include "platform/mail/PasswordGuard.h"

namespace orchard::app {

// A named file and the default one differ by `named`, which is passed on to the load.
platform::Settings loadAppSettings(const std::filesystem::path& explicitFile) {
    const bool named = !explicitFile.empty();
    const std::filesystem::path file =
        named ? explicitFile : platform::defaultSettingsFile(platform::processEnvironment);
    std::vector<platform::SettingKey> keys = platform::ads::adSettingKeys();
    for (platform::SettingKey& key : platform::mail::mailSettingKeys()) keys.push_back(std::move(key));
    keys.push_back(game::gamePageSettingKey());
    // Comes before the load, so a file refused here with an exception yields no settings.
    platform::mail::refuseReadablePasswordFile(file);
    platform::Settings settings = platform::Settings::load(file, named, keys, platform::processEnvironment);
    for (const std::string& problem : settings.problems()) platform::logWarning("settings: " + problem);
    return settings;
}

void applyAdSettings(game::GameSession& game, const platform::ads::AdSettings& settings) {
    game.ads.removeAds = settings.removeAds;
    game.ads.bannerUnit1 = settings.bannerUnit1;
    game.ads.bannerUnit2 = settings.bannerUnit2;
    game.ads.interstitialUnit = settings.interstitialUnit;
    game.ads.videoUnit = settings.videoUnit;
}

// Goes through applyAdSettings so that all five ad fields are overwritten, whatever the session
// held before.
void switchAdsOff(game::GameSession& game) {
    platform::ads::AdSettings off;
    off.removeAds = 1;
    applyAdSettings(game, off);
}

void applyMailSettings(game::GameSession& game, const platform::mail::MailSettings& settings) {
    platform::mail::guardLoadedPassword(settings);
    game.mail = settings;
}

void applyGamePageSetting(game::GameSession& game, const platform::Settings& settings) {
    // A key without a value clears any earlier page.
    game.gamePage = settings.value(game::gamePageSettingKey().name).value_or("");
}

}  // namespace orchard::app
