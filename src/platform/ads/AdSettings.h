#pragma once
// The advertising settings: the switch, the four ad units and the network's
// options, read from the game's settings (see docs/settings.md).

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/settings/Settings.h"

namespace orchard::platform::ads {

/// removeAds, bannerID1, bannerID2, interstitialID, videoID, adInventory,
/// adFetchTimeout, adLoadDelay, adFill, adInterstitialSpacing.
std::vector<SettingKey> adSettingKeys();

struct AdSettings {
    /// 0: ads on; 1: off with banners hidden; other values: off.
    int removeAds = 0;
    /// The ad units, from the keys bannerID1, bannerID2, interstitialID and
    /// videoID. No unit has a built-in value; an empty one makes every load of
    /// it fail.
    std::string bannerUnit1;
    std::string bannerUnit2;
    std::string interstitialUnit;
    std::string videoUnit;
    AdNetworkOptions network;
};

/// The settings' values over the defaults: ads on, no units, the bundled
/// inventory `bundledInventory`, a load delay of 1 s, a fetch timeout of
/// 10 s, every request filled, one interstitial every 120 s of play at most.
AdSettings adSettingsFrom(const Settings& settings, const std::filesystem::path& bundledInventory);

}  // namespace orchard::platform::ads
