/*
 * Plays a recorded game from start to end without a window. The replay is read first, so a broken
 * file stops the run before the app is built; its header then supplies the seed, the start data
 * and the first scene.
 */
#include "app/HeadlessReplay.h"

#include <cstdlib>
#include <iostream>

#include "app/AppComponents.h"
#include "app/AppSettings.h"
#include "app/ReplayPlayback.h"
#include "app/ReplayStart.h"
#include "app/RunApp.h"
#include "game/session/GameSession.h"
#include "headless/HeadlessApp.h"

namespace orchard::app {

int runHeadlessReplay(const AppOptions& options) {
    const Replay replay = readReplayFile(options.replay);
    const auto gameSession = std::make_shared<game::GameSession>();
    switchAdsOff(*gameSession);
    headless::HeadlessOptions setup;
    setup.assetsRoot = assetsFolder();
    setup.seed = replay.header.seed;
    // One step advances the game by one recorded frame.
    setup.frameTime = 1.0f / kReplayFps;
    setup.registerComponents = registerAppComponents;
    setup.game = gameSession;
    headless::HeadlessApp app(std::move(setup));
    // The data goes in before the scene starts.
    writeStartData(replay.header, app.engine());
    startRecordedScene(replay.header, app.engine());
    // Each call steps once, then reports whether the game goes on.
    const std::string state = playReplay(replay, app.engine(), [&app] {
        app.step();
        return !app.engine().quitRequested();
    });
    if (options.state.empty())
        std::cout << state << "\n";
    else
        writeStateFile(options.state, state);
    return EXIT_SUCCESS;
}

}  // namespace orchard::app
