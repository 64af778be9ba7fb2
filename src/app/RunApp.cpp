#include "app/RunApp.h"

#include "app/AppSettings.h"
#include "engine/Engine.h"
#include "engine/Toasts.h"
#include "frontend_sdl/SdlFrontEnd.h"
#include "game/ads/InstallAds.h"
#include "game/cashout/CashOutForm.h"
#include "game/session/GameSession.h"
#include "launch/FramePacer.h"
#include "launch/LevelStart.h"
#include "launch/SceneNames.h"
#include "launch/SessionSettings.h"
#include "launch/WindowGame.h"
#include "platform/ads/AdNetwork.h"
#include "platform/AssetsFolder.h"
#include "platform/DataFolder.h"
#include "platform/DataFolderLock.h"
#include "platform/Log.h"
#include "platform/mail/MailService.h"
#include "platform/StopSignals.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayback.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayStart.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

namespace orchard::app {

namespace {

// A fixed frame time makes a counted run give the same picture every time,
// and a recorded game replay exactly.
static_assert(launch::kFrameTime == 1.0f / replay::kReplayFps, "a replay runs at the frame time it was recorded at");

/// Runs frames of the fixed frame time, held to the clock as a player sees
/// them, until the window closes or the engine quits.
std::function<bool()> pacedFrames(sdl::SdlFrontEnd& frontEnd) {
    auto pacer = std::make_shared<launch::FramePacer>(launch::kFrameTime);
    return [&frontEnd, pacer] {
        pacer->waitForNextFrame();
        return frontEnd.frame(launch::kFrameTime);
    };
}

/// The notice over the last frame of a replay that has ended.
constexpr const char* kReplayEnded = "Replay ended";

/// Shows the last frame with the "Replay ended" notice, the game standing
/// still, until the window closes or a stop is asked for. Notices that were
/// showing run out first.
void holdLastFrame(sdl::SdlFrontEnd& frontEnd, const platform::StopSignals& stop) {
    platform::logLine("replay: ended; its last frame stays until the window is closed");
    engine::Toasts& notices = frontEnd.engine().toasts();
    launch::FramePacer pacer(launch::kFrameTime);
    while (stop.received() == 0) {
        if (notices.latest() != kReplayEnded) notices.show(kReplayEnded);
        // A frame of no time stands the game and its notice still.
        if (notices.current() != kReplayEnded) notices.advance(launch::kFrameTime);
        pacer.waitForNextFrame();
        if (!frontEnd.frame(0.0f)) return;
    }
}

int replayInWindow(const AppOptions& options) {
    const replay::Replay replay = replay::readReplayFile(options.replay);
    replay::checkFirstScene(replay.header, launch::sceneNames(platform::assetsFolder()), options.replay.string());
    // Made before the data folder: a kill stops the replay at its next frame and the folder goes.
    const platform::StopSignals stop;
    const auto gameSession = std::make_shared<game::GameSession>();
    launch::switchAdsOff(*gameSession);
    // The replay's start data goes to a scratch data folder of the game's own.
    launch::WindowGameOptions setup;
    setup.seed = replay.header.seed;
    setup.session = gameSession;
    setup.vsync = true;
    setup.windowInput = false;
    launch::WindowGame game(std::move(setup));
    sdl::SdlFrontEnd& frontEnd = game.frontEnd();
    replay::writeStartData(replay.header, frontEnd.engine());
    replay::startRecordedScene(replay.header, frontEnd.engine());
    bool windowOpen = true;
    const std::string state =
        replay::playReplay(replay, frontEnd.engine(), [&stop, &windowOpen, frame = pacedFrames(frontEnd)] {
            windowOpen = stop.received() == 0 && frame();
            return windowOpen;
        });
    if (stop.received() != 0) return stop.exitStatus();
    // A run that asked for the state is a script's: it ends with the state written.
    if (!options.state.empty()) {
        replay::writeStateFile(options.state, state);
        return EXIT_SUCCESS;
    }
    if (windowOpen) holdLastFrame(frontEnd, stop);
    return stop.received() != 0 ? stop.exitStatus() : EXIT_SUCCESS;
}

}  // namespace

int runApp(const AppOptions& options) {
    if (!options.replay.empty()) return replayInWindow(options);
    platform::DataFolderOptions folder;
    if (!options.dataDir.empty()) folder.commandLine = options.dataDir;

    const std::filesystem::path dataFolder = platform::resolveDataFolder(folder);
    const platform::DataFolderLock oneCopy(dataFolder);
    // Before the window opens, so that a bad level file or level is told at once.
    std::optional<launch::ChosenLevel> chosen;
    if (options.level) chosen = launch::chooseLevel(dataFolder, *options.level);

    const bool recording = !options.record.empty();
    const platform::Settings settings = loadAppSettings(options.settingsFile);
    const platform::ads::AdSettings ads =
        platform::ads::adSettingsFrom(settings, platform::assetsFolder() / "ads" / "house.json");
    const auto gameSession = std::make_shared<game::GameSession>();
    launch::applyAdSettings(*gameSession, ads);
    launch::applyMailSettings(*gameSession, platform::mail::mailSettingsFrom(settings));
    launch::applyGamePageSetting(*gameSession, settings);
    // Made before the front end so that it outlives the engine that draws its ads.
    std::optional<platform::ads::AdNetwork> adNetwork;
    if (recording)
        launch::switchAdsOff(*gameSession);
    else
        adNetwork.emplace(ads.network);
    // The same for the mail: a send outlives the form that started it; at exit
    // the service waits at most MailService::kExitWait for the relay.
    platform::mail::MailService mailService;

    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    // Counted runs are for screenshots and measurements: no waiting for vsync.
    launch::WindowGameOptions setup;
    setup.seed = seed;
    setup.dataFolder = dataFolder;
    setup.session = gameSession;
    setup.vsync = !options.frames.has_value();
    launch::WindowGame game(std::move(setup));
    sdl::SdlFrontEnd& frontEnd = game.frontEnd();
    if (adNetwork) game::installAds(frontEnd.engine(), *adNetwork);
    // The cash-out form finds the service; a finished send's outcome reaches it at step 1b.
    frontEnd.engine().services().provide(mailService);
    frontEnd.engine().services().addStep([&mailService] { mailService.dispatchOutcomes(); });
    game::settleLeftOverCashOut(frontEnd.engine());

    const std::string firstScene = options.scene.empty() ? kFirstScene : options.scene;
    if (chosen) {
        launch::handToPlayState(*gameSession, *chosen, frontEnd.engine().preferences());
        frontEnd.engine().scenes().load(launch::kPlayScene);
    } else {
        frontEnd.engine().scenes().load(firstScene);
    }
    std::optional<replay::ReplayRecorder> recorder;
    if (recording)
        recorder.emplace(frontEnd.engine(), options.record,
                         replay::recordedStart(dataFolder, seed, firstScene, options.level));

    if (!options.frames) {
        if (recording) {
            const std::function<bool()> frame = pacedFrames(frontEnd);
            while (frame()) {}
        } else {
            frontEnd.runUntilClosed();
        }
    } else {
        for (int frame = 1; frame <= *options.frames; ++frame) {
            if (frame == *options.frames && !options.screenshot.empty()) frontEnd.saveNextFrame(options.screenshot);
            if (!frontEnd.frame(launch::kFrameTime)) break;
        }
    }
    recorder.reset();
    if (!options.state.empty()) {
        // As a replay of the file ends: once the game has settled, without input.
        engine::Engine& engine = frontEnd.engine();
        replay::writeStateFile(options.state, replay::settle(engine, [&engine] {
                                   engine.frame(launch::kFrameTime);
                                   return true;
                               }));
    }
    // The answer to what the command line asked, not a log line: always shown.
    if (!options.screenshot.empty()) std::cout << "screenshot saved to " << options.screenshot.string() << std::endl;
    if (recording) std::cout << "replay saved to " << options.record.string() << std::endl;
    return EXIT_SUCCESS;
}

}  // namespace orchard::app
