#pragma once
// The interstitial that menu screens offer when they change scene, and the
// rewarded video of their video buttons.

namespace orchard::engine {
class Engine;
}

namespace orchard::game {

/// Asks the ad controller of the game that `engine` runs to show an
/// interstitial if one has loaded; without a controller, or with none loaded,
/// the caller goes straight on.
void showFullScreenAd(engine::Engine& engine);

/// Asks the ad controller of the game that `engine` runs for the rewarded
/// video (AdController::showRewarded, which tells the player when none has
/// loaded); nothing without a controller.
void showRewardedVideo(engine::Engine& engine);

}  // namespace orchard::game
