#pragma once
// The interstitial that menu screens offer when they change scene.

namespace orchard::engine {
class Engine;
}

namespace orchard::game {

/// Asks the ad controller of the game that `engine` runs to show an
/// interstitial if one has loaded; without a controller, or with none loaded,
/// the caller goes straight on.
void ShowFullScreenAd(engine::Engine& engine);

}  // namespace orchard::game
