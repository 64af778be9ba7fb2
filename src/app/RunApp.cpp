#include "app/RunApp.h"

#include "app/AppComponents.h"
#include "app/AppSettings.h"
#include "app/LevelStart.h"
#include "engine/Engine.h"
#include "frontend_sdl/SdlFrontEnd.h"
#include "game/cashout/SmtpMailSender.h"
#include "game/session/GameSession.h"
#include "platform/ads/AdNetwork.h"
#include "platform/DataFolder.h"
#include "platform/DataFolderLock.h"
#include "platform/Log.h"
#include "platform/mail/MailService.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

namespace orchard::app {

std::filesystem::path chooseAssetsFolder(const std::string& fromEnvironment, const std::filesystem::path& executable,
                                         const std::filesystem::path& installedRelative,
                                         const std::filesystem::path& sourceAssets) {
    if (!fromEnvironment.empty()) return fromEnvironment;
    if (!executable.empty()) {
        const std::filesystem::path installed = (executable.parent_path() / installedRelative).lexically_normal();
        std::error_code error;
        if (std::filesystem::is_directory(installed / "scenes", error)) return installed;
    }
    return sourceAssets;
}

std::filesystem::path assetsFolder() {
    const char* fromEnvironment = std::getenv("ORCHARD_ASSETS");
    // The program's own file, not argv[0], which may be a name looked up on PATH.
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return chooseAssetsFolder(fromEnvironment != nullptr ? fromEnvironment : "",
                              error ? std::filesystem::path() : executable, ORCHARD_INSTALLED_ASSETS,
                              ORCHARD_SOURCE_ASSETS);
}

std::vector<std::string> sceneNames(const std::filesystem::path& assets) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "scenes", error)) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

int runApp(const AppOptions& options) {
    platform::DataFolderOptions folder;
    if (!options.dataDir.empty()) folder.commandLine = options.dataDir;

    const std::filesystem::path dataFolder = platform::resolveDataFolder(folder);
    const platform::DataFolderLock oneCopy(dataFolder);
    // Before the window opens, so that a bad level file or level is told at once.
    std::optional<ChosenLevel> chosen;
    if (options.level) chosen = chooseLevel(dataFolder, *options.level);

    const platform::Settings settings = loadAppSettings(options.settingsFile);
    const platform::ads::AdSettings ads =
        platform::ads::adSettingsFrom(settings, assetsFolder() / "ads" / "house.json");
    const auto gameSession = std::make_shared<game::GameSession>();
    applyAdSettings(*gameSession, ads);
    applyMailSettings(*gameSession, platform::mail::mailSettingsFrom(settings));
    applyGamePageSetting(*gameSession, settings);
    // Made before the front end so that it outlives the engine that draws its ads.
    platform::ads::AdNetwork adNetwork(ads.network);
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
    frontEnd.engine().setAdNetwork(&adNetwork);
    frontEnd.engine().setMailService(&mailService);
    frontEnd.engine().setGame(gameSession);
    game::settleLeftOverCashOut(frontEnd.engine());

    if (chosen) {
        handToPlayState(*gameSession, *chosen, frontEnd.engine().preferences());
        frontEnd.engine().scenes().load(kPlayScene);
    } else {
        frontEnd.engine().scenes().load(options.scene.empty() ? kFirstScene : options.scene);
    }
    if (!options.frames) {
        frontEnd.runUntilClosed();
        return EXIT_SUCCESS;
    }
    // A fixed frame time makes a counted run give the same picture every time.
    constexpr float kFrameTime = 1.0f / 60.0f;
    for (int frame = 1; frame <= *options.frames; ++frame) {
        if (frame == *options.frames && !options.screenshot.empty()) frontEnd.saveNextFrame(options.screenshot);
        if (!frontEnd.frame(kFrameTime)) break;
    }
    // The answer to what the command line asked, not a log line: always shown.
    if (!options.screenshot.empty()) std::cout << "screenshot saved to " << options.screenshot.string() << std::endl;
    return EXIT_SUCCESS;
}

}  // namespace orchard::app
