#pragma once
// The interstitial that menu screens offer when they change scene.

namespace orchard::game {

/// Asks the ad controller (Ads_Script::current) to show an interstitial if one
/// has loaded; without a controller, or with none loaded, the caller goes
/// straight on.
void ShowFullScreenAd();

}  // namespace orchard::game
