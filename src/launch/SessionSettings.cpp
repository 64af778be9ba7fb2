/*
 * Copies settings into the fields of a game session, one function per group. Each call overwrites
 * what the session held for its group.
 */
#include "launch/SessionSettings.h"

#include "game/screens/GamePage.h"
#include "game/session/GameSession.h"
#include "platform/mail/PasswordGuard.h"

namespace orchard::launch {

void applyAdSettings(game::GameSession& game, const platform::ads::AdSettings& settings) {
    game.ads.removeAds = settings.removeAds;
    game.ads.bannerUnit1 = settings.bannerUnit1;
    game.ads.bannerUnit2 = settings.bannerUnit2;
    game.ads.interstitialUnit = settings.interstitialUnit;
    game.ads.videoUnit = settings.videoUnit;
}

void switchAdsOff(game::GameSession& game) {
    platform::ads::AdSettings off;
    off.removeAds = 1;
    applyAdSettings(game, off);
}

void applyMailSettings(game::GameSession& game, const platform::mail::MailSettings& settings) {
    // Comes before the assignment, so if this call throws, the session keeps its previous mail
    // settings.
    platform::mail::guardLoadedPassword(settings);
    game.mail = settings;
}

void applyGamePageSetting(game::GameSession& game, const platform::Settings& settings) {
    // A missing setting becomes an empty string, which also replaces any page set earlier.
    game.gamePage = settings.value(game::gamePageSettingKey().name).value_or("");
}

}  // namespace orchard::launch
