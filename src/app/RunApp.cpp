#include "app/RunApp.h"

#include "app/AppComponents.h"
#include "app/AppSettings.h"
#include "app/LevelStart.h"
#include "engine/Engine.h"
#include "frontend_sdl/SdlFrontEnd.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/ads/AdNetwork.h"

#include <cstdlib>
#include <optional>
#include <random>

namespace orchard::app {

std::filesystem::path assetsFolder() {
    const char* fromEnvironment = std::getenv("ORCHARD_ASSETS");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
    return std::filesystem::path(ORCHARD_SOURCE_ASSETS);
}

int runApp(const AppOptions& options) {
    platform::DataFolderOptions folder;
    if (!options.dataDir.empty()) folder.commandLine = options.dataDir;

    const std::filesystem::path dataFolder = platform::resolveDataFolder(folder);
    // Before the window opens, so that a bad level file or level is told at once.
    std::optional<ChosenLevel> chosen;
    if (options.level) chosen = chooseLevel(dataFolder, *options.level);

    const platform::Settings settings = loadAppSettings(options.settingsFile);
    const platform::ads::AdSettings ads = platform::ads::adSettingsFrom(settings, assetsFolder() / "ads" / "house.json");
    applyAdSettings(ads);
    applyMailSettings(platform::mail::mailSettingsFrom(settings));
    // Made before the front end so that it outlives the engine that draws its ads.
    platform::ads::AdNetwork adNetwork(ads.network);

    sdl::SdlFrontEndConfig config;
    config.assetsRoot = assetsFolder();
    config.dataFolder = dataFolder;
    config.seed = options.seed ? *options.seed : std::random_device{}();
    config.registerComponents = registerAppComponents;
    // Counted runs are for screenshots and measurements: no waiting for vsync.
    config.vsync = !options.frames.has_value();
    sdl::SdlFrontEnd frontEnd(config);
    frontEnd.engine().setAdNetwork(&adNetwork);

    if (chosen) {
        handToPlayState(*chosen, frontEnd.engine().preferences());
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
    if (!options.screenshot.empty()) platform::logLine("screenshot saved to " + options.screenshot.string());
    return EXIT_SUCCESS;
}

}  // namespace orchard::app
