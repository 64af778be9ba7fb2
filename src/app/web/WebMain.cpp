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

#include "app/AppOptions.h"
#include "app/AppSettings.h"
#include "app/RunApp.h"
#include "app/web/WebState.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Toast.h"
#include "frontend_web/WebFrontEnd.h"
#include "game/ads/InstallAds.h"
#include "game/session/GameSession.h"
#include "game/shell/ScreenFade.h"
#include "launch/LevelStart.h"
#include "launch/SessionSettings.h"
#include "launch/WindowGame.h"
#include "platform/ads/AdNetwork.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/settings/Settings.h"
#include "platform/web/BrowserStorage.h"

namespace {

using namespace orchard;

/// Where the page's file system holds the packed assets (see scripts/web).
constexpr const char* kAssets = "/assets";
/// Where the page puts the settings.conf it fetched from beside itself.
constexpr const char* kSettingsFile = "/settings.conf";
/// Said where the back key would end the game but the page has nowhere to go.
constexpr const char* kHowToLeave = "To leave Orchard, close this tab";

/// The deployed settings file is public like every file of the site: a mail
/// password there is refused, with advice for whoever deployed it (the
/// desktop's advice, a file mode, means nothing on a web host).
/// @throws platform::SettingsFileError when the file holds one.
void refusePublishedPassword(const std::filesystem::path& file) {
    const std::optional<std::string> text = platform::readSettingsText(file);
    if (!text) return;
    bool holds = false;
    platform::forEachSettingsLine(*text, [&](const platform::SettingsLine& line) {
        holds = holds || (line.hasEquals && line.key == "CashOutSenderPassword");
    });
    if (holds)
        throw platform::SettingsFileError(
            "the settings.conf beside the page holds CashOutSenderPassword, which every visitor can download; remove "
            "that line from the deployed file and change the password (the browser version sends no mail)");
}

/// Pauses a level in play, as the back key does, unless it is paused or
/// decided already or a full-screen ad is open.
void pauseLevel(engine::Engine& engine) {
    if (engine.scenes().activeScene() != launch::kPlayScene) return;
    const game::model::Phase phase = game::session(engine).play.flow.phase();
    if (phase != game::model::Phase::Playing && phase != game::model::Phase::CountingDown) return;
    const auto* ads = engine.services().find<platform::ads::AdNetwork>();
    if (ads != nullptr && ads->fullScreen().isOpen()) return;
    engine.input().feedBackKey();
}

/// What the browser's main loop keeps between frames.
struct WebRun {
    explicit WebRun(app::AppOptions given) : options(std::move(given)) {}

    app::AppOptions options;
    /// Made before the game so that it outlives the engine that draws its ads.
    std::unique_ptr<platform::ads::AdNetwork> adNetwork;
    /// None until the data folder is read from the browser's storage.
    std::unique_ptr<launch::BasicWindowGame<web::WebFrontEnd>> windowGame;
    bool stopped = false;
    /// The first scene's fade in from black was taken away (after its first frame).
    bool fadeTakenAway = false;
    bool firstPictureShown = false;

    void start() {
        platform::DataFolderOptions folder;
        folder.commandLine =
            options.dataDir.empty() ? std::filesystem::path(platform::web::kDataFolder) : options.dataDir;
        const std::filesystem::path dataFolder = platform::resolveDataFolder(folder);
        std::optional<launch::ChosenLevel> chosen;
        if (options.level) chosen = launch::chooseLevel(dataFolder, *options.level);

        // Only the deployed file: nothing of the page's address becomes a setting.
        std::error_code absent;
        const bool deployed = std::filesystem::exists(kSettingsFile, absent);
        if (deployed) refusePublishedPassword(kSettingsFile);
        const platform::Settings settings = app::loadAppSettings(deployed ? kSettingsFile : "");
        const platform::ads::AdSettings ads =
            platform::ads::adSettingsFrom(settings, std::filesystem::path(kAssets) / "ads" / "house.json");
        const auto gameSession = std::make_shared<game::GameSession>();
        launch::applyAdSettings(*gameSession, ads);
        launch::applyMailSettings(*gameSession, platform::mail::mailSettingsFrom(settings));
        launch::applyGamePageSetting(*gameSession, settings);
        // No worker thread in the browser (platform::threadsAvailable()).
        adNetwork = std::make_unique<platform::ads::AdNetwork>(ads.network);

        launch::WindowGameOptions setup;
        setup.seed = options.seed ? *options.seed : std::random_device{}();
        setup.dataFolder = dataFolder;
        setup.session = gameSession;
        // A player's run: frames wait for the display, as the desktop's do.
        setup.vsync = true;
        setup.assets = kAssets;
        windowGame = std::make_unique<launch::BasicWindowGame<web::WebFrontEnd>>(setup);
        engine::Engine& engine = windowGame->engine();
        game::installAds(engine, *adNetwork);
        web::setStateQuery([this] { return app::webStateJson(windowGame->engine(), frontEnd().frameTimes()); });
        // Turned upright again after the sideways notice, a level waits on the
        // pause panel: the player decides when play goes on.
        frontEnd().onUpright([this] { pauseLevel(windowGame->engine()); });

        if (chosen) {
            launch::handToPlayState(*gameSession, *chosen, engine.preferences());
            engine.scenes().load(launch::kPlayScene);
        } else {
            engine.scenes().load(options.scene.empty() ? app::kFirstScene : options.scene);
        }
    }

    web::WebFrontEnd& frontEnd() { return windowGame->frontEnd(); }

    void stop() {
        stopped = true;
        web::stopBrowserLoop();
    }

    /// The page's splash fades out over the first scene (web/shell.html), in
    /// place of the scene's own fade in from black: after the first frame
    /// (drawn under the splash) the fade is taken away, and the picture after
    /// it is the first the player sees.
    void showFirstPicture() {
        if (firstPictureShown || frontEnd().engine().scenes().loadCount() == 0) return;
        if (!fadeTakenAway) {
            fadeTakenAway = true;
            engine::GameObject* canvas = frontEnd().engine().world().find("Canvas");
            if (auto* fade = canvas != nullptr ? canvas->getComponent<game::ScreenFade>() : nullptr) {
                fade->opacity = 0.0f;
                frontEnd().redrawNextFrame();
                return;
            }
        }
        if (frontEnd().presentCount() == 0) return;
        firstPictureShown = true;
        web::markFirstPicture();
    }

    void fail(const std::string& why) {
        web::showPageEnded(why);
        stop();
    }

    void tick() {
        if (stopped) return;
        if (!windowGame) {
            // The data folder is read from the browser's storage first.
            if (!platform::web::persistentFolderReady()) return;
            if (platform::web::persistentFolderFailed())
                platform::logLine("the browser keeps no data for this page: progress lasts while it is open");
            try {
                start();
            } catch (const std::exception& error) {
                fail(error.what());
                return;
            }
        }
        try {
            const bool going = frontEnd().frame();
            showFirstPicture();
            if (!going) {
                if (web::leavePage()) {
                    stop();
                } else {
                    // Nothing behind the page: a phone's app would go to the
                    // home screen, a page would only go blank.
                    frontEnd().engine().cancelQuit();
                    // The game's own notice: it takes the room the screen keeps free of controls.
                    engine::ui::showToast(frontEnd().engine(), kHowToLeave);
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

/// For the page: shows `text` as the game's own notice, in the room the
/// screen keeps free of controls, and returns 1; returns 0, showing nothing,
/// while the game draws nothing the player sees (before its first picture,
/// after it stopped), when the page shows the notice itself.
extern "C" EMSCRIPTEN_KEEPALIVE int orchard_web_notice(const char* text) {
    WebRun* run = currentRun();
    if (run == nullptr || run->stopped || !run->firstPictureShown || text == nullptr) return 0;
    engine::ui::showToast(run->frontEnd().engine(), text);
    return 1;
}
