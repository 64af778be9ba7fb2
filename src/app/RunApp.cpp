#include "app/RunApp.h"

#include "app/AppComponents.h"
#include "app/AppSettings.h"
#include "app/LevelStart.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayback.h"
#include "app/ReplayRecorder.h"
#include "app/ReplayStart.h"
#include "engine/Engine.h"
#include "engine/Toasts.h"
#include "frontend_sdl/SdlFrontEnd.h"
#include "game/ads/InstallAds.h"
#include "game/cashout/CashOutForm.h"
#include "game/session/GameSession.h"
#include "platform/ads/AdNetwork.h"
#include "platform/DataFolder.h"
#include "platform/DataFolderLock.h"
#include "platform/Log.h"
#include "platform/mail/MailService.h"
#include "platform/StopSignals.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <system_error>
#include <thread>

namespace orchard::app {

std::vector<std::string> sceneNames(const std::filesystem::path& assets) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "scenes", error)) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

/// A fixed frame time makes a counted run give the same picture every time,
/// and a recorded game replay exactly.
constexpr float kFrameTime = 1.0f / kReplayFps;

/// Runs frames of the fixed frame time, held to the clock as a player sees
/// them, until the window closes or the engine quits.
std::function<bool()> pacedFrames(sdl::SdlFrontEnd& frontEnd) {
    auto next = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
    return [&frontEnd, next] {
        *next +=
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(kFrameTime));
        std::this_thread::sleep_until(*next);
        return frontEnd.frame(kFrameTime);
    };
}

/// A fresh folder for a replay's start data (0700, made by mkdtemp, so never
/// one that was there before), removed with this object.
class ReplayDataFolder {
public:
    ReplayDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orchard-replay-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "cannot create the replay's data folder");
        path_ = pattern;
    }
    ~ReplayDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ReplayDataFolder(const ReplayDataFolder&) = delete;
    ReplayDataFolder& operator=(const ReplayDataFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// The notice over the last frame of a replay that has ended.
constexpr const char* kReplayEnded = "Replay ended";

/// Shows the last frame with the "Replay ended" notice, the game standing
/// still, until the window closes or a stop is asked for. Notices that were
/// showing run out first.
void holdLastFrame(sdl::SdlFrontEnd& frontEnd, const platform::StopSignals& stop) {
    platform::logLine("replay: ended; its last frame stays until the window is closed");
    engine::Toasts& notices = frontEnd.engine().toasts();
    auto next = std::chrono::steady_clock::now();
    while (stop.received() == 0) {
        if (notices.latest() != kReplayEnded) notices.show(kReplayEnded);
        // A frame of no time stands the game and its notice still.
        if (notices.current() != kReplayEnded) notices.advance(kFrameTime);
        next +=
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(kFrameTime));
        std::this_thread::sleep_until(next);
        if (!frontEnd.frame(0.0f)) return;
    }
}

int replayInWindow(const AppOptions& options) {
    const Replay replay = readReplayFile(options.replay);
    checkFirstScene(replay.header, sceneNames(assetsFolder()), options.replay.string());
    // Made before the data folder: a kill stops the replay at its next frame and the folder goes.
    const platform::StopSignals stop;
    const auto gameSession = std::make_shared<game::GameSession>();
    switchAdsOff(*gameSession);
    const ReplayDataFolder data;
    sdl::SdlFrontEndConfig config;
    config.assetsRoot = assetsFolder();
    config.dataFolder = data.path();
    config.seed = replay.header.seed;
    config.registerComponents = registerAppComponents;
    config.windowInput = false;
    sdl::SdlFrontEnd frontEnd(config);
    frontEnd.engine().setGame(gameSession);
    writeStartData(replay.header, frontEnd.engine());
    startRecordedScene(replay.header, frontEnd.engine());
    bool windowOpen = true;
    const std::string state =
        playReplay(replay, frontEnd.engine(), [&stop, &windowOpen, frame = pacedFrames(frontEnd)] {
            windowOpen = stop.received() == 0 && frame();
            return windowOpen;
        });
    if (stop.received() != 0) return stop.exitStatus();
    // A run that asked for the state is a script's: it ends with the state written.
    if (!options.state.empty()) {
        writeStateFile(options.state, state);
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
    std::optional<ChosenLevel> chosen;
    if (options.level) chosen = chooseLevel(dataFolder, *options.level);

    const bool recording = !options.record.empty();
    const platform::Settings settings = loadAppSettings(options.settingsFile);
    const platform::ads::AdSettings ads =
        platform::ads::adSettingsFrom(settings, assetsFolder() / "ads" / "house.json");
    const auto gameSession = std::make_shared<game::GameSession>();
    applyAdSettings(*gameSession, ads);
    applyMailSettings(*gameSession, platform::mail::mailSettingsFrom(settings));
    applyGamePageSetting(*gameSession, settings);
    // Made before the front end so that it outlives the engine that draws its ads.
    std::optional<platform::ads::AdNetwork> adNetwork;
    if (recording)
        switchAdsOff(*gameSession);
    else
        adNetwork.emplace(ads.network);
    // The same for the mail: a send outlives the form that started it; at exit
    // the service waits at most MailService::kExitWait for the relay.
    platform::mail::MailService mailService;

    sdl::SdlFrontEndConfig config;
    config.assetsRoot = assetsFolder();
    config.dataFolder = dataFolder;
    config.seed = options.seed ? *options.seed : std::random_device{}();
    config.registerComponents = registerAppComponents;
    // Counted runs are for screenshots and measurements: no waiting for vsync.
    config.vsync = !options.frames.has_value();
    sdl::SdlFrontEnd frontEnd(config);
    if (adNetwork) game::installAds(frontEnd.engine(), *adNetwork);
    // The cash-out form finds the service; a finished send's outcome reaches it at step 1b.
    frontEnd.engine().services().provide(mailService);
    frontEnd.engine().services().addStep([&mailService] { mailService.dispatchOutcomes(); });
    frontEnd.engine().setGame(gameSession);
    game::settleLeftOverCashOut(frontEnd.engine());

    const std::string firstScene = options.scene.empty() ? kFirstScene : options.scene;
    if (chosen) {
        handToPlayState(*gameSession, *chosen, frontEnd.engine().preferences());
        frontEnd.engine().scenes().load(kPlayScene);
    } else {
        frontEnd.engine().scenes().load(firstScene);
    }
    std::optional<ReplayRecorder> recorder;
    if (recording)
        recorder.emplace(frontEnd.engine(), options.record,
                         recordedStart(dataFolder, config.seed, firstScene, options.level));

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
            if (!frontEnd.frame(kFrameTime)) break;
        }
    }
    recorder.reset();
    if (!options.state.empty()) {
        // As a replay of the file ends: once the game has settled, without input.
        engine::Engine& engine = frontEnd.engine();
        writeStateFile(options.state, settle(engine, [&engine] {
                           engine.frame(kFrameTime);
                           return true;
                       }));
    }
    // The answer to what the command line asked, not a log line: always shown.
    if (!options.screenshot.empty()) std::cout << "screenshot saved to " << options.screenshot.string() << std::endl;
    if (recording) std::cout << "replay saved to " << options.record.string() << std::endl;
    return EXIT_SUCCESS;
}

}  // namespace orchard::app
