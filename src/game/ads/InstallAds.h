#pragma once
// How the app puts our ad network into an engine: the network becomes the
// engine's service of its type (the advertising components find it there),
// its downloaded images become sprites of the render backend, its ads an
// overlay above the scene, and its events reach the game at the frame's
// service step (1b in Engine.h), right after the overlay took its input.

namespace orchard::engine {
class Engine;
}

namespace orchard::platform::ads {
class AdNetwork;
}

namespace orchard::game {

/// Installs `network` in `engine` as above; call once, before the first frame.
/// `network` is not owned and must outlive the engine.
void installAds(engine::Engine& engine, platform::ads::AdNetwork& network);

}  // namespace orchard::game
