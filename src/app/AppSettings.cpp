#include "app/AppSettings.h"

#include "game/cashout/SmtpMailSender.h"
#include "game/core/GlobalValues.h"
#include "game/screens/GamePage.h"
#include "game/screens/PauseScrips.h"
#include "platform/Log.h"
#include "platform/mail/MailSettings.h"
#include "platform/mail/PasswordGuard.h"

namespace orchard::app {

platform::Settings loadAppSettings(const std::filesystem::path& explicitFile) {
    const bool named = !explicitFile.empty();
    const std::filesystem::path file =
        named ? explicitFile : platform::defaultSettingsFile(platform::processEnvironment);
    std::vector<platform::SettingKey> keys = platform::ads::adSettingKeys();
    for (platform::SettingKey& key : platform::mail::mailSettingKeys()) keys.push_back(std::move(key));
    keys.push_back(game::gamePageSettingKey());
    platform::mail::refuseReadablePasswordFile(file);
    platform::Settings settings = platform::Settings::load(file, named, keys, platform::processEnvironment);
    for (const std::string& problem : settings.problems()) platform::logWarning("settings: " + problem);
    return settings;
}

void applyAdSettings(const platform::ads::AdSettings& settings) {
    game::GlobalValues::removeAds = settings.removeAds;
    game::GlobalValues::bannerID1 = settings.bannerID1;
    game::GlobalValues::bannerID2 = settings.bannerID2;
    game::GlobalValues::interstitialID = settings.interstitialID;
    game::GlobalValues::videoID = settings.videoID;
}

void switchAdsOff() {
    platform::ads::AdSettings off;
    off.removeAds = 1;
    applyAdSettings(off);
}

void applyMailSettings(const platform::mail::MailSettings& settings) {
    platform::mail::guardLoadedPassword(settings);
    game::SmtpMailSender::settings = settings;
}

void applyGamePageSetting(const platform::Settings& settings) {
    game::PauseScrips::MoreGamesUrl = settings.value(game::gamePageSettingKey().name).value_or("");
}

}  // namespace orchard::app
