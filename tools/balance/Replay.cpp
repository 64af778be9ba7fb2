#include "Replay.h"

#include "engine/Engine.h"
#include "frontend_sdl/SdlFrontEnd.h"
#include "game/session/GameSession.h"
#include "launch/FramePacer.h"
#include "launch/WindowGame.h"
#include "SdlPlayer.h"

namespace orchard::balance {

namespace {

/// The panel's own entrance plays for a moment before the picture is taken.
constexpr int kFramesAfterDecision = 60;

/// Holds the frames to the clock, so that a fast machine shows the game at
/// the speed a player sees it; the frame time itself stays fixed.
class PacedPlayer final : public autoplay::Player {
public:
    explicit PacedPlayer(autoplay::Player& player) : player_(player), pacer_(kFrameTime) {}
    bool step() override {
        pacer_.waitForNextFrame();
        return player_.step();
    }
    void press(engine::Vec2 world) override { player_.press(world); }
    void move(engine::Vec2 world) override { player_.move(world); }
    void release(engine::Vec2 world) override { player_.release(world); }
    engine::Engine& engine() override { return player_.engine(); }

private:
    autoplay::Player& player_;
    launch::FramePacer pacer_;
};

}  // namespace

GameRecord replayInWindow(const GameSetup& setup, const std::optional<std::filesystem::path>& screenshot) {
    GameRecord record{setup, {}, {}};
    launch::WindowGameOptions options;
    options.seed = setup.seed;
    options.session = sessionForLevel(setup.level);
    launch::WindowGame game(std::move(options));
    sdl::SdlFrontEnd& frontEnd = game.frontEnd();
    frontEnd.engine().scenes().load("play");
    autoplay::SdlPlayer window(frontEnd, game.windowHeight(), kFrameTime);
    PacedPlayer player(window);
    record.result = autoplay::playLevel(player, setup.strategy, frameBoundFor(setup.level));
    for (int frame = 0; frame < kFramesAfterDecision; ++frame) player.step();
    if (screenshot) {
        frontEnd.saveNextFrame(*screenshot);
        player.step();
    }
    return record;
}

}  // namespace orchard::balance
