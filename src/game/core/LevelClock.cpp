#include "game/core/LevelClock.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/board/Piece.h"
#include "game/core/LevelWin.h"
#include "game/looks/TimedCopy.h"
#include "game/model/LevelRules.h"
#include "game/session/GameSession.h"

namespace orchard::game {

void LevelClock::describe(engine::FieldList<LevelClock>& fields) {
    fields.field("TimeBar", &LevelClock::timeBar)
        .field("GameOverUI", &LevelClock::gameOverPanel)
        .field("WinUI", &LevelClock::winPanel)
        .field("sound", &LevelClock::lossSound)
        .field("delaytime", &LevelClock::startDelaySeconds)
        .field("timebarend", &LevelClock::timeBarEnd);
}

void LevelClock::start() {
    // The bar and the screens are scene data the clock only shows through:
    // whatever is missing is skipped, and the level still starts and ends.
    timeLimit = session(*this).play.timeLimit;
    if (engine::GameObject* gameOverScreen = gameOverPanel.get()) gameOverScreen->setActive(false);
    const engine::GameObject* bar = timeBar.get();
    const engine::GameObject* barEnd = timeBarEnd.get();
    if (bar != nullptr && barEnd != nullptr) barTravel = bar->localPosition().x - barEnd->localPosition().x;
    startRoutine(startDelay());
}

engine::Routine LevelClock::startDelay() {
    co_await wait(startDelaySeconds);
    session(*this).play.flow.apply(model::FlowEvent::StartDelayOver);
}

void LevelClock::update() {
    const model::Phase phase = session(*this).play.flow.phase();
    if (phase == model::Phase::Playing || phase == model::Phase::TimeUp) countDown();
}

void LevelClock::countDown() {
    PlayState& play = session(*this).play;
    if (play.flow.phase() == model::Phase::Playing && !model::timeIsUp(play.secondsLeft)) {
        const float dt = time().deltaTime();
        engine::GameObject* bar = timeBar.get();
        // A level without a positive limit has no bar rate; it is decided in
        // this frame all the same.
        if (bar != nullptr && timeLimit > 0.0f) {
            engine::Vec3 scale = bar->localScale();
            scale.x -= dt / timeLimit;
            bar->setLocalScale(scale);
            engine::Vec3 position = bar->localPosition();
            position.x -= dt * barTravel / timeLimit;
            bar->setLocalPosition(position);
        }
        play.secondsLeft -= dt;
    }
    if (model::timeIsUp(play.secondsLeft)) play.flow.apply(model::FlowEvent::TimeRanOut);

    if (play.flow.phase() != model::Phase::TimeUp) return;
    // Chains released in time still count: the panel waits until their
    // pieces (and the pieces their powers took) have added their points, so
    // the panel, the coins and the score above the board show one number.
    if (piecesStillScoring(play)) return;
    const model::LevelOutcome outcome = model::decideLevel(play.score, play.targetScore);
    play.flow.apply(outcome.won ? model::FlowEvent::Win : model::FlowEvent::Lose);
    if (!outcome.won) {
        if (engine::GameObject* gameOverScreen = gameOverPanel.get()) gameOverScreen->setActive(true);
        if (!lossSoundPlayed && session(*this).sound) {
            spawnTimedCopy(lossSound, kEndOfLevelSoundLifetime);
            lossSoundPlayed = true;
        }
    } else {
        payAndRecordWin(engine(), session(*this), outcome.stars);
        if (engine::GameObject* winScreen = winPanel.get()) winScreen->setActive(true);
    }
}

bool LevelClock::piecesStillScoring(const PlayState& play) {
    for (const engine::ObjectHandle& handle : play.pieces) {
        const Piece* piece = Piece::of(handle);
        // A piece whose object is off runs no frame step and would hold the
        // decision for ever; it scores nothing.
        if (piece != nullptr && piece->toClear && !piece->clearStepsRun && piece->gameObject().activeInHierarchy())
            return true;
    }
    return false;
}

}  // namespace orchard::game
