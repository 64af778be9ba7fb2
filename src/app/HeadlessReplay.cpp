/*
 * Plays a recorded game frame by frame with no window, then prints or saves its final state. The
 * replay's header supplies the seed, the start data and the first scene.
 */
#include "app/HeadlessReplay.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "game/session/GameSession.h"
#include "headless/HeadlessApp.h"
#include "launch/HeadlessGame.h"
#include "launch/SceneNames.h"
#include "launch/SessionSettings.h"
#include "platform/AssetsFolder.h"
#include "platform/StopSignals.h"
#include "replay/ReplayPlayback.h"
#include "replay/ReplayProgress.h"
#include "replay/ReplayStart.h"

namespace orchard::app {

static_assert(launch::kFrameTime == 1.0f / replay::kReplayFps, "a replay runs at the frame time it was recorded at");

int runHeadlessReplay(const AppOptions& options) {
    const replay::Replay replay = replay::readReplayFile(options.replay);
    replay::checkFirstScene(replay.header, launch::sceneNames(platform::assetsFolder()), options.replay.string());
    // Made before the app, whose scratch data folder a kill then no longer leaves behind.
    const platform::StopSignals stop;
    const auto gameSession = std::make_shared<game::GameSession>();
    launch::switchAdsOff(*gameSession);
    headless::HeadlessApp app(launch::headlessGame(gameSession, replay.header.seed));
    // The start data is written before the scene starts, so the scene finds it in place.
    replay::writeStartData(replay.header, app.engine());
    replay::startRecordedScene(replay.header, app.engine());
    std::string state;
    {
        // Progress goes to standard error, which leaves standard output to the state alone. The
        // block ends the progress object before the state is written.
        replay::ReplayProgress progress(std::cerr, ::isatty(STDERR_FILENO) == 1, replay.lastFrame());
        state = replay::playReplay(replay, app.engine(), [&] {
            app.step();
            progress.frameRun();
            return !app.engine().quitRequested() && stop.received() == 0;
        });
    }
    // A run stopped by a signal writes no state, since it would describe an unfinished replay; the
    // exit status tells the caller instead.
    if (stop.received() != 0) return stop.exitStatus();
    if (options.state.empty())
        std::cout << state << "\n";
    else
        replay::writeStateFile(options.state, state);
    return EXIT_SUCCESS;
}

}  // namespace orchard::app
