#pragma once
// The interstitial that menu screens offer when they change scene.

namespace orchard::game {

/// Asks the ad controller to show an interstitial if one is loaded; with none
/// loaded the caller goes straight on. The ad controller is not part of this
/// build yet, so for now every caller goes straight on.
void ShowFullScreenAd();

}  // namespace orchard::game
