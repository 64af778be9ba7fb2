/*
 * Connects the network to the engine's services, sprites, overlays and frame steps in one call.
 */
#include "game/ads/InstallAds.h"

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "game/ads/AdOverlay.h"
#include "platform/ads/AdNetwork.h"

namespace orchard::game {

void installAds(engine::Engine& engine, platform::ads::AdNetwork& network) {
    engine.services().provide(network);
    engine::RenderBackend& render = engine.render();
    // The sink keeps a reference to the render backend, so it must not run once that backend is
    // gone.
    network.setImageSink(
        [&render](const std::string& sprite, const std::string& svg) { render.provideSprite(sprite, svg); });
    engine.addOverlay(std::make_unique<AdOverlay>(network));
    engine.services().addStep([&network] { network.dispatchEvents(); });
}

}  // namespace orchard::game
