// The `orchard` app in a browser page (the WebAssembly build). The page passes
// the app's options as its arguments (web/shell.html turns the harmless ones of
// the page's query, ?seed=7&level=3&scene=NAME, into --seed 7 --level 3 ...).
// The settings come from the operator's settings.conf deployed beside the
// page, which the page writes to kSettingsFile before the program starts. The
// data folder lives on the browser's persistent storage, which is read before
// the game starts; then the browser's main loop runs one frame per animation
// frame.

#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/AppComponents.h"
#include "app/AppOptions.h"
#include "app/AppSettings.h"
#include "app/LevelStart.h"
#include "app/RunApp.h"
#include "app/web/WebState.h"
#include "engine/Engine.h"
#include "engine/ui/Toast.h"
#include "frontend_web/WebFrontEnd.h"
#include "game/ads/InstallAds.h"
#include "game/session/GameSession.h"
#include "platform/ads/AdNetwork.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/web/BrowserStorage.h"

namespace {

using namespace orchard;

/// Where the page's file system holds the packed assets (see scripts/web).
constexpr const char* kAssets = "/assets";
/// Where the page puts the settings.conf it fetched from beside itself.
constexpr const char* kSettingsFile = "/settings.conf";
/// Said where the back key would end the game but the page has nowhere to go.
constexpr const char* kHowToLeave = "To leave Orchard, close this tab";

/// What the browser's main loop keeps between frames.
struct WebRun {
    explicit WebRun(app::AppOptions given) : options(std::move(given)) {}

    app::AppOptions options;
    std::unique_ptr<platform::ads::AdNetwork> adNetwork;
    std::unique_ptr<web::WebFrontEnd> frontEnd;
    bool stopped = false;

    void start() {
        platform::DataFolderOptions folder;
        folder.commandLine =
            options.dataDir.empty() ? std::filesystem::path(platform::web::kDataFolder) : options.dataDir;
        const std::filesystem::path dataFolder = platform::resolveDataFolder(folder);
        std::optional<app::ChosenLevel> chosen;
        if (options.level) chosen = app::chooseLevel(dataFolder, *options.level);

        // Only the deployed file: nothing of the page's address becomes a setting.
        std::error_code absent;
        const bool deployed = std::filesystem::exists(kSettingsFile, absent);
        const platform::Settings settings = app::loadAppSettings(deployed ? kSettingsFile : "");
        const platform::ads::AdSettings ads =
            platform::ads::adSettingsFrom(settings, std::filesystem::path(kAssets) / "ads" / "house.json");
        const auto gameSession = std::make_shared<game::GameSession>();
        app::applyAdSettings(*gameSession, ads);
        app::applyMailSettings(*gameSession, platform::mail::mailSettingsFrom(settings));
        app::applyGamePageSetting(*gameSession, settings);
        // No worker thread in the browser (platform::threadsAvailable()).
        adNetwork = std::make_unique<platform::ads::AdNetwork>(ads.network);

        sdl::SdlFrontEndConfig config;
        config.assetsRoot = kAssets;
        config.dataFolder = dataFolder;
        config.seed = options.seed ? *options.seed : std::random_device{}();
        config.registerComponents = app::registerAppComponents;
        frontEnd = std::make_unique<web::WebFrontEnd>(config);
        game::installAds(frontEnd->engine(), *adNetwork);
        frontEnd->engine().setGame(gameSession);
        web::setStateQuery([this] { return app::webStateJson(frontEnd->engine(), frontEnd->frameTimes()); });

        if (chosen) {
            app::handToPlayState(*gameSession, *chosen, frontEnd->engine().preferences());
            frontEnd->engine().scenes().load(app::kPlayScene);
        } else {
            frontEnd->engine().scenes().load(options.scene.empty() ? app::kFirstScene : options.scene);
        }
    }

    void stop() {
        stopped = true;
        web::stopBrowserLoop();
    }

    void fail(const std::string& why) {
        web::showPageEnded(why);
        stop();
    }

    void tick() {
        if (stopped) return;
        if (!frontEnd) {
            // The data folder is read from the browser's storage first.
            if (!platform::web::persistentFolderReady()) return;
            if (platform::web::persistentFolderFailed())
                platform::logLine("the saved progress could not be read; the game starts anew");
            try {
                start();
            } catch (const std::exception& error) {
                fail(error.what());
                return;
            }
        }
        try {
            if (!frontEnd->frame()) {
                if (web::leavePage()) {
                    stop();
                } else {
                    // Nothing behind the page: a phone's app would go to the
                    // home screen, a page would only go blank.
                    frontEnd->engine().cancelQuit();
                    // The game's own notice: it takes the room the screen keeps free of controls.
                    engine::ui::showToast(frontEnd->engine(), kHowToLeave);
                }
            }
        } catch (const std::exception& error) {
            fail(error.what());
        }
    }
};

/// The page's one run, for the calls the page makes; null before main() makes it.
WebRun*& currentRun() {
    static WebRun* run = nullptr;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<app::UsageError>(&parsed)) {
        web::showPageEnded(error->message);
        return 2;
    }
    if (!std::holds_alternative<app::AppOptions>(parsed)) {
        web::showPageEnded("--help and --version are for the desktop app");
        return 2;
    }
    web::logToConsole();
    platform::web::mountPersistentFolder();
    // Kept for the whole life of the page: the main loop never returns.
    auto* run = new WebRun(std::get<app::AppOptions>(parsed));
    currentRun() = run;
    web::runBrowserLoop([run] { run->tick(); });
}

/// For the page: another tab takes the game over (web/shell.html). The game
/// stops after this frame and writes nothing more; copies to the browser's
/// storage already started run to their end.
extern "C" EMSCRIPTEN_KEEPALIVE void orchard_web_stop() {
    if (currentRun() != nullptr) currentRun()->stop();
}
