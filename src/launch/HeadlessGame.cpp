/*
 * Fills in the headless front end's options for a run of the game.
 */
#include "launch/HeadlessGame.h"

#include "game/RegisterGameComponents.h"
#include "game/session/GameSession.h"
#include "platform/AssetsFolder.h"

namespace orchard::launch {

headless::HeadlessOptions headlessGame(std::shared_ptr<game::GameSession> session, std::uint32_t seed) {
    // The data folder stays unset, so the run gets a temporary one and starts without earlier
    // stored data.
    headless::HeadlessOptions options;
    options.assetsRoot = platform::assetsFolder();
    options.seed = seed;
    options.frameTime = kFrameTime;
    options.registerComponents = game::registerGameComponents;
    options.game = session ? std::move(session) : std::make_shared<game::GameSession>();
    return options;
}

}  // namespace orchard::launch
