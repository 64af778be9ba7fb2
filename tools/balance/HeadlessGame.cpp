/*
 * Sets up and runs one bot game on a headless app: a fresh session goes into the app, a player
 * wraps the app, and the bot's result and optional chain timings land in the returned record.
 */
#include "HeadlessGame.h"

#include <memory>

#include "game/levels/DefaultLevels.h"
#include "game/session/GameSession.h"
#include "headless/HeadlessApp.h"
#include "HeadlessPlayer.h"
#include "launch/HeadlessGame.h"

namespace orchard::balance {

namespace {
/// Start delay (2.7 s) and the decision after the countdown, with room to spare.
constexpr float kMarginSeconds = 30.0f;
}  // namespace

std::shared_ptr<game::GameSession> sessionForLevel(int level) {
    auto session = std::make_shared<game::GameSession>();
    session->play.levels = std::make_shared<game::LevelList>(game::buildDefaultLevels());
    session->play.level = level;
    session->sound = false;
    return session;
}

int frameBoundFor(int level) {
    const game::LevelRecord* record = defaultLevel(level);
    // A limit of 60 s gives the frames of 90 s; a level without a record gets those of the margin
    // alone.
    return static_cast<int>(((record != nullptr ? record->timeLimit : 0.0f) + kMarginSeconds) / kFrameTime);
}

GameRecord playHeadless(const GameSetup& setup, const AroundGame& around, bool timeChains) {
    GameRecord record{setup, {}, {}};
    {
        headless::HeadlessOptions options = launch::headlessGame(sessionForLevel(setup.level), setup.seed);
        options.firstScene = "play";
        headless::HeadlessApp app(std::move(options));
        autoplay::HeadlessPlayer player(app);
        const auto play = [&] {
            autoplay::ChainObserver observe;
            // Left empty when chains are not timed, so chainTimings stays empty.
            if (timeChains)
                observe = [&record](const autoplay::ChainTiming& timing) { record.chainTimings.push_back(timing); };
            record.result = autoplay::playLevel(player, setup.strategy, frameBoundFor(setup.level), observe);
        };
        // The hook has to call play itself, since the result is only filled in there.
        if (around)
            around(app, play);
        else
            play();
    }
    return record;
}

}  // namespace orchard::balance
