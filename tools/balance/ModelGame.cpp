#include "ModelGame.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChainTurn.h"
#include "engine/Random.h"
#include "game/model/GameFlow.h"
#include "game/model/LevelInPlay.h"
#include "game/model/LevelRules.h"
#include "launch/FramePacer.h"
#include "TimeModel.h"

namespace orchard::balance {

namespace {

/// The frame in which the countdown of `timeLimit` seconds falls below 0,
/// counting as the level clock counts: one frame time off per frame.
int timeUpFrame(float timeLimit) {
    float secondsLeft = timeLimit;
    int frame = timing::kStartDelayEndFrame;
    while (!game::model::timeIsUp(secondsLeft)) {
        secondsLeft -= launch::kFrameTime;
        ++frame;
    }
    return frame;
}

}  // namespace

autoplay::GameResult playModelLevel(const game::LevelRecord& record, std::uint32_t seed, autoplay::Strategy strategy) {
    engine::Random random(seed);
    const Draw draw = [&random](int count) { return random.range(0, count); };
    game::model::LevelInPlay level;
    fillLevel(level, record, draw);
    game::model::GameFlow flow;
    flow.apply(game::model::FlowEvent::StartDelayOver);

    const int timeUp = timeUpFrame(record.timeLimit);
    int lastScoring = 0;
    // The level is decided in the first frame from the time-up on in which no
    // piece is still to score.
    const auto decision = [&] { return std::max(timeUp, lastScoring + 1); };
    autoplay::GameResult result;
    int frame = timing::kFirstChainFrame;
    for (;;) {
        if (frame >= decision()) {
            frame = decision();
            break;
        }
        const std::vector<game::model::GridPos> chain = autoplay::chooseChain(level.board(), strategy);
        // With no chain to draw the bot waits for the decision.
        if (chain.size() < 2) {
            frame = decision();
            break;
        }
        ++result.chains;
        const int release = frame + timing::dragFrames(static_cast<int>(chain.size()));
        int rest = 1;
        // A chain released once the time is up does nothing.
        if (release <= timeUp) {
            const ChainEffect effect = playChain(level, chain, release, *record.fruitKinds, draw);
            lastScoring = std::max(lastScoring, effect.lastScoringFrame);
            rest = timing::framesToRest(effect.refills, effect.fullestColumn, effect.bonus);
        }
        // The bot finishes a drag that the decision falls into.
        if (release >= decision()) {
            frame = release;
            break;
        }
        frame = release + rest;
    }

    flow.apply(game::model::FlowEvent::TimeRanOut);
    const game::model::LevelOutcome outcome = game::model::decideLevel(level.score().points(), record.targetScore);
    flow.apply(outcome.won ? game::model::FlowEvent::Win : game::model::FlowEvent::Lose);
    result.decided = flow.decided();
    result.won = flow.phase() == game::model::Phase::Won;
    result.stars = outcome.stars;
    result.score = level.score().points();
    result.targetScore = record.targetScore;
    result.frames = frame;
    return result;
}

GameRecord playModel(const GameSetup& setup) {
    if (const game::LevelRecord* record = defaultLevel(setup.level))
        return {setup, playModelLevel(*record, setup.seed, setup.strategy), {}};
    throw std::invalid_argument("no level " + std::to_string(setup.level) + " in the default table");
}

}  // namespace orchard::balance
