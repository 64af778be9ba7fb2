#include "Replay.h"

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "app/AppComponents.h"
#include "app/RunApp.h"
#include "engine/Engine.h"
#include "frontend_sdl/SdlFrontEnd.h"
#include "game/session/GameSession.h"
#include "platform/AssetsFolder.h"
#include "SdlPlayer.h"

namespace orchard::balance {

namespace {

/// The panel's own entrance plays for a moment before the picture is taken.
constexpr int kFramesAfterDecision = 60;

/// Holds the frames to the clock, so that a fast machine shows the game at
/// the speed a player sees it; the frame time itself stays fixed.
class PacedPlayer final : public autoplay::Player {
public:
    explicit PacedPlayer(autoplay::Player& player) : player_(player), next_(std::chrono::steady_clock::now()) {}
    bool step() override {
        next_ +=
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(kFrameTime));
        std::this_thread::sleep_until(next_);
        return player_.step();
    }
    void press(engine::Vec2 world) override { player_.press(world); }
    void move(engine::Vec2 world) override { player_.move(world); }
    void release(engine::Vec2 world) override { player_.release(world); }
    engine::Engine& engine() override { return player_.engine(); }

private:
    autoplay::Player& player_;
    std::chrono::steady_clock::time_point next_;
};

}  // namespace

GameRecord replayInWindow(const GameSetup& setup, const std::optional<std::filesystem::path>& screenshot) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("orchard-replay-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(data);
    GameRecord record{setup, {}};
    try {
        sdl::SdlFrontEndConfig config;
        config.assetsRoot = platform::assetsFolder();
        config.dataFolder = data;
        config.seed = setup.seed;
        config.registerComponents = app::registerAppComponents;
        // Frames at the fixed frame time, not the display's: the same game as headless.
        config.vsync = false;
        sdl::SdlFrontEnd frontEnd(config);
        frontEnd.engine().setGame(sessionForLevel(setup.level));
        frontEnd.engine().scenes().load("play");
        autoplay::SdlPlayer window(frontEnd, config.windowHeight, kFrameTime);
        PacedPlayer player(window);
        record.result = autoplay::playLevel(player, setup.strategy, frameBoundFor(setup.level));
        for (int frame = 0; frame < kFramesAfterDecision; ++frame) player.step();
        if (screenshot) {
            frontEnd.saveNextFrame(*screenshot);
            player.step();
        }
    } catch (...) {
        std::filesystem::remove_all(data);
        throw;
    }
    std::filesystem::remove_all(data);
    return record;
}

}  // namespace orchard::balance
