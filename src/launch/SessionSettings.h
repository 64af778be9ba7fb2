#pragma once
// What the settings put into a game's session before it starts: the ad
// switch and units, the mail settings and the game's page. The app reads the
// settings (app/AppSettings.h); the tools give their own.

#include "platform/ads/AdSettings.h"
#include "platform/mail/MailSettings.h"
#include "platform/settings/Settings.h"

namespace orchard::game {
class GameSession;
}

namespace orchard::launch {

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

}  // namespace orchard::launch
