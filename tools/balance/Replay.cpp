#include "Replay.h"

#include <random>
#include <string>

#include "SdlPlayer.h"
#include "app/AppComponents.h"
#include "app/RunApp.h"
#include "engine/Engine.h"
#include "frontend_sdl/SdlFrontEnd.h"
#include "game/core/PlayStateReset.h"

namespace orchard::balance {

namespace {
/// The panel's own entrance plays for a moment before the picture is taken.
constexpr int kFramesAfterDecision = 60;
}  // namespace

GameRecord replayInWindow(const GameSetup& setup, const std::optional<std::filesystem::path>& screenshot) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("orchard-replay-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(data);
    GameRecord record{setup, {}};
    try {
        sdl::SdlFrontEndConfig config;
        config.assetsRoot = app::assetsFolder();
        config.dataFolder = data;
        config.seed = setup.seed;
        config.registerComponents = app::registerAppComponents;
        // Frames at the fixed frame time, not the display's: the same game as headless.
        config.vsync = false;
        handLevelToPlayState(setup.level);
        sdl::SdlFrontEnd frontEnd(config);
        frontEnd.engine().scenes().load("play");
        autoplay::SdlPlayer player(frontEnd, config.windowHeight, kFrameTime);
        record.result = autoplay::playLevel(player, setup.strategy, frameBoundFor(setup.level));
        for (int frame = 0; frame < kFramesAfterDecision; ++frame) player.step();
        if (screenshot) {
            frontEnd.saveNextFrame(*screenshot);
            player.step();
        }
    } catch (...) {
        game::resetPlayStateForTests();
        std::filesystem::remove_all(data);
        throw;
    }
    game::resetPlayStateForTests();
    std::filesystem::remove_all(data);
    return record;
}

}  // namespace orchard::balance
