/*
 * Builds an engine around recording backends and drives it frame by frame from test code. The
 * constructor settles the data folder, then creates preferences, engine and mail service, and
 * requests the first scene last. Input calls only feed the engine's input; the step methods are
 * what run frames. The engine keeps using objects owned here, so the destructor takes things down
 * in a fixed order.
 */
#include "headless/HeadlessApp.h"

#include "engine/ui/WidgetComponents.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace orchard::headless {
namespace {

std::filesystem::path makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orchard-headless-XXXXXX").string();
    // mkdtemp replaces the six X in place, so pattern must be writable and afterwards holds the
    // real folder name.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "cannot create a temporary data folder");
    return pattern;
}

}  // namespace

std::filesystem::path repositoryAssets() {
    const char* sourceDir = std::getenv("ORCHARD_SOURCE_DIR");
    // A variable that is set but empty counts as unset.
    const std::filesystem::path root =
        sourceDir != nullptr && *sourceDir != '\0' ? sourceDir : ORCHARD_DEFAULT_SOURCE_DIR;
    return root / "assets";
}

HeadlessApp::HeadlessApp(HeadlessOptions options) : options_(std::move(options)) {
    if (options_.dataFolder) {
        dataFolder_ = *options_.dataFolder;
        std::filesystem::create_directories(dataFolder_);
    } else {
        dataFolder_ = makeTemporaryFolder();
        ownsDataFolder_ = true;
    }
    // Made before the engine, which is given a raw pointer to it.
    preferences_ = std::make_unique<platform::Preferences>(platform::preferencesFile(dataFolder_));
    engine::EngineConfig config;
    config.assetsRoot = options_.assetsRoot.value_or(repositoryAssets());
    config.randomSeed = options_.seed;
    config.screenWidth = options_.screenWidth;
    config.screenHeight = options_.screenHeight;
    config.dataFolder = dataFolder_;
    engine_ = std::make_unique<engine::Engine>(std::move(config), render_, audio_, preferences_.get());
    engine::ui::registerWidgetComponents(engine_->registry());
    // As the app installs it; an ad network is the game's to install (installAds).
    mailService_ = std::make_unique<platform::mail::MailService>();
    engine_->services().provide(*mailService_);
    // The step captures a raw pointer, so the service has to outlive the engine that runs it.
    engine_->services().addStep([service = mailService_.get()] { service->dispatchOutcomes(); });
    if (options_.game) engine_->setGame(options_.game);
    if (options_.registerComponents) options_.registerComponents(engine_->registry());
    // Comes after the game state and the component registrations, so both are in place when the
    // scene is requested.
    if (!options_.firstScene.empty()) engine_->scenes().load(options_.firstScene);
}

HeadlessApp::~HeadlessApp() {
    // The engine goes first because it was handed the mail service and the preferences without
    // owning them; the folder is removed last.
    engine_.reset();
    mailService_.reset();
    preferences_.reset();
    if (ownsDataFolder_) {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(dataFolder_, ignored);
    }
}

void HeadlessApp::step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->frame(options_.frameTime);
}

bool HeadlessApp::stepUntil(const std::function<bool()>& done, int maxFrames) {
    // The test follows each frame, so a condition that already holds still costs one frame, and
    // maxFrames 0 returns false without calling done.
    for (int i = 0; i < maxFrames; ++i) {
        engine_->frame(options_.frameTime);
        if (done()) return true;
    }
    return false;
}

void HeadlessApp::stepSeconds(float seconds) {
    // Rounds up to whole frames: at 1/60, 0.51 seconds is 30.6 frames and runs 31. The 1e-4
    // absorbs float error, so 0.5 seconds stays at 30.
    step(static_cast<int>(std::ceil(seconds / options_.frameTime - 1e-4f)));
}

void HeadlessApp::pressScreen(engine::Vec2 pixel) { engine_->input().feedPointerDown(pixel); }
void HeadlessApp::moveScreen(engine::Vec2 pixel) { engine_->input().feedPointerMove(pixel); }
void HeadlessApp::releaseScreen(engine::Vec2 pixel) { engine_->input().feedPointerUp(pixel); }
// Converted at the time of the call, so a later camera move does not shift the point already fed.
void HeadlessApp::pressWorld(engine::Vec2 point) { pressScreen(engine_->camera().worldToScreen(point)); }
void HeadlessApp::moveWorld(engine::Vec2 point) { moveScreen(engine_->camera().worldToScreen(point)); }
void HeadlessApp::releaseWorld(engine::Vec2 point) { releaseScreen(engine_->camera().worldToScreen(point)); }
void HeadlessApp::pressBack() { engine_->input().feedBackKey(); }
void HeadlessApp::typeText(const std::string& utf8) { engine_->input().feedText(utf8); }

}  // namespace orchard::headless
