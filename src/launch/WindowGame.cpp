/*
 * Turns the caller's options into the parts a windowed game needs, filling in a scratch folder, a
 * new session or the default assets folder where an option is empty. The configuration is built
 * last, from the folder already chosen.
 */
#include "launch/WindowGame.h"

#include "engine/Engine.h"
#include "game/RegisterGameComponents.h"
#include "game/session/GameSession.h"
#include "platform/AssetsFolder.h"

namespace orchard::launch {

namespace {

sdl::SdlFrontEndConfig frontEndConfigFor(const WindowGameOptions& options, const std::filesystem::path& dataFolder) {
    sdl::SdlFrontEndConfig config;
    config.assetsRoot = options.assets.empty() ? platform::assetsFolder() : options.assets;
    config.dataFolder = dataFolder;
    config.seed = options.seed;
    config.registerComponents = game::registerGameComponents;
    config.vsync = options.vsync;
    config.windowInput = options.windowInput;
    return config;
}

}  // namespace

// Members initialise in the order the class declares them, which this list relies on: dataFolder_
// reads scratch_, and config_ reads dataFolder_.
WindowGameSetup::WindowGameSetup(const WindowGameOptions& options)
    : scratch_(options.dataFolder.empty() ? std::make_unique<ScratchDataFolder>() : nullptr),
      dataFolder_(scratch_ ? scratch_->path() : options.dataFolder),
      session_(options.session ? options.session : std::make_shared<game::GameSession>()),
      config_(frontEndConfigFor(options, dataFolder_)) {}

WindowGameSetup::~WindowGameSetup() = default;

void WindowGameSetup::handSessionTo(engine::Engine& engine) const { engine.setGame(session_); }

}  // namespace orchard::launch
