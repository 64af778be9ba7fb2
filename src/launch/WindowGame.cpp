#include "launch/WindowGame.h"

#include "engine/Engine.h"
#include "game/RegisterGameComponents.h"
#include "game/session/GameSession.h"
#include "platform/AssetsFolder.h"

namespace orchard::launch {

namespace {

sdl::SdlFrontEndConfig frontEndConfig(const WindowGameOptions& options, const std::filesystem::path& dataFolder) {
    sdl::SdlFrontEndConfig config;
    config.assetsRoot = platform::assetsFolder();
    config.dataFolder = dataFolder;
    config.seed = options.seed;
    config.registerComponents = game::registerGameComponents;
    config.vsync = options.vsync;
    config.windowInput = options.windowInput;
    return config;
}

}  // namespace

WindowGame::WindowGame(WindowGameOptions options)
    : scratch_(options.dataFolder.empty() ? std::make_unique<ScratchDataFolder>() : nullptr),
      dataFolder_(scratch_ ? scratch_->path() : options.dataFolder),
      session_(options.session ? options.session : std::make_shared<game::GameSession>()),
      windowHeight_(sdl::SdlFrontEndConfig{}.windowHeight),
      frontEnd_(frontEndConfig(options, dataFolder_)) {
    frontEnd_.engine().setGame(session_);
}

WindowGame::~WindowGame() = default;

}  // namespace orchard::launch
