/*
 * Records a headless game by wrapping the bot's play in a hook that holds a replay recorder on the
 * app's engine.
 */
#include "RecordGame.h"

#include "replay/ReplayRecorder.h"
#include "replay/ReplayStart.h"

namespace orchard::balance {

GameRecord recordHeadless(const GameSetup& setup, const std::filesystem::path& file) {
    return playHeadless(setup, [&](headless::HeadlessApp& app, const std::function<void()>& play) {
        replay::ReplayHeader header = replay::recordedStart(app.dataFolder(), setup.seed, "play", setup.level);
        header.sound = false;  // the report's games are played with the sound off
        // Created before play() runs the first frame and alive until it returns, so it spans the
        // whole game.
        const replay::ReplayRecorder recorder(app.engine(), file, header);
        play();
    });
}

}  // namespace orchard::balance
