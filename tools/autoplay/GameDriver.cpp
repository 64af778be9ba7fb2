/*
 * Runs the game in a headless app on a given data folder and steers it frame by frame, finding
 * scenes and objects by name and tapping at their world positions.
 */
#include "GameDriver.h"

#include "engine/World.h"
#include "launch/HeadlessGame.h"

namespace orchard::autoplay {

GameDriver::GameDriver(const std::filesystem::path& dataFolder, std::uint32_t seed) {
    headless::HeadlessOptions options = launch::headlessGame(nullptr, seed);
    options.dataFolder = dataFolder;
    options.firstScene = "loading";
    app_ = std::make_unique<headless::HeadlessApp>(std::move(options));
}

GameDriver::~GameDriver() = default;

const std::string& GameDriver::scene() const { return app_->engine().scenes().activeScene(); }

bool GameDriver::waitForScene(const std::string& name, float maxSeconds) {
    // The extra frame makes up for the fraction the cast drops and allows one step even for zero
    // seconds; 0.5 s gives 31 frames.
    const int frames = static_cast<int>(maxSeconds * 60.0f) + 1;
    return app_->stepUntil([&] { return scene() == name; }, frames);
}

bool GameDriver::tap(const std::string& name) {
    const engine::GameObject* button = active(name);
    if (button == nullptr) return false;
    const engine::Vec3 at = button->worldPosition();
    app_->pressWorld({at.x, at.y});
    // This frame lets the game see the pointer down before it is released.
    app_->step();
    app_->releaseWorld({at.x, at.y});
    app_->step();
    return true;
}

engine::GameObject* GameDriver::active(const std::string& name) const { return app_->world().find(name); }

}  // namespace orchard::autoplay
