/*
 * Plays one game from setup to record: a new session with its own level list, a new headless app
 * that starts in the "play" scene, and a bot that drives it up to a frame bound. As session, app
 * and player are all made per call, no game inherits state from the one before.
 */
#include "HeadlessGame.h"

#include <memory>

#include "game/levels/DefaultLevels.h"
#include "game/RegisterGameComponents.h"
#include "game/session/GameSession.h"
#include "headless/HeadlessApp.h"
#include "HeadlessPlayer.h"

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

// A limit of 60 s gives (60 + 30) * 60, about 5400 frames; a level not in the table gets the
// margin alone, about 1800.
int frameBoundFor(int level) {
    for (const auto& record : game::buildDefaultLevels())
        if (record->level == level) return static_cast<int>((record->timeLimit + kMarginSeconds) / kFrameTime);
    return static_cast<int>(kMarginSeconds / kFrameTime);
}

GameRecord playHeadless(const GameSetup& setup, const AroundGame& around) {
    GameRecord record{setup, {}};
    {
        headless::HeadlessOptions options;
        options.game = sessionForLevel(setup.level);
        options.seed = setup.seed;
        options.frameTime = kFrameTime;
        options.firstScene = "play";
        options.registerComponents = game::registerGameComponents;
        headless::HeadlessApp app(std::move(options));
        autoplay::HeadlessPlayer player(app);
        // Fills in the result when called, so `around` has to run it before returning; it refers
        // to locals of this block.
        const auto play = [&] {
            record.result = autoplay::playLevel(player, setup.strategy, frameBoundFor(setup.level));
        };
        if (around)
            around(app, play);
        else
            play();
    }
    return record;
}

}  // namespace orchard::balance
