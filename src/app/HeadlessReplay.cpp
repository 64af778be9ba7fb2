#include "app/HeadlessReplay.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "app/AppSettings.h"
#include "app/ReplayPlayback.h"
#include "app/ReplayProgress.h"
#include "app/ReplayStart.h"
#include "app/RunApp.h"
#include "game/session/GameSession.h"
#include "headless/HeadlessApp.h"
#include "launch/HeadlessGame.h"
#include "platform/StopSignals.h"

namespace orchard::app {

static_assert(launch::kFrameTime == 1.0f / kReplayFps, "a replay runs at the frame time it was recorded at");

int runHeadlessReplay(const AppOptions& options) {
    const Replay replay = readReplayFile(options.replay);
    checkFirstScene(replay.header, sceneNames(assetsFolder()), options.replay.string());
    // Made before the app, whose scratch data folder a kill then no longer leaves behind.
    const platform::StopSignals stop;
    const auto gameSession = std::make_shared<game::GameSession>();
    switchAdsOff(*gameSession);
    headless::HeadlessApp app(launch::headlessGame(gameSession, replay.header.seed));
    writeStartData(replay.header, app.engine());
    startRecordedScene(replay.header, app.engine());
    std::string state;
    {
        ReplayProgress progress(std::cerr, ::isatty(STDERR_FILENO) == 1, replay.lastFrame());
        state = playReplay(replay, app.engine(), [&] {
            app.step();
            progress.frameRun();
            return !app.engine().quitRequested() && stop.received() == 0;
        });
    }
    if (stop.received() != 0) return stop.exitStatus();
    if (options.state.empty())
        std::cout << state << "\n";
    else
        writeStateFile(options.state, state);
    return EXIT_SUCCESS;
}

}  // namespace orchard::app
