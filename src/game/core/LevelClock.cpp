#include "game/core/LevelClock.h"

#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/board/Piece.h"
#include "game/core/LevelWin.h"
#include "game/looks/TimedCopy.h"
#include "game/model/LevelRules.h"
#include "game/session/GameSession.h"

namespace orchard::game {

namespace {

/// A tick's copy lives this long: the clip is shorter.
constexpr float kTickSoundLifetime = 0.3f;

}  // namespace

void LevelClock::describe(engine::FieldList<LevelClock>& fields) {
    fields.field("TimeBar", &LevelClock::timeBar)
        .field("GameOverUI", &LevelClock::gameOverPanel)
        .field("WinUI", &LevelClock::winPanel)
        .field("sound", &LevelClock::lossSound)
        .field("delaytime", &LevelClock::startDelaySeconds)
        .field("timebarend", &LevelClock::timeBarEnd)
        .field("lastSeconds", &LevelClock::lastSeconds)
        .field("lastSecondsBar", &LevelClock::lastSecondsBar)
        .field("tick", &LevelClock::tickSound);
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
        const float before = play.secondsLeft;
        play.secondsLeft -= dt;
        markLastSeconds(before, play.secondsLeft);
    }
    if (model::timeIsUp(play.secondsLeft)) play.flow.apply(model::FlowEvent::TimeRanOut);

    if (play.flow.phase() != model::Phase::TimeUp) return;
    // Chains released in time still count: the panel waits until their
    // pieces (and the pieces their powers took) have added their points, so
    // the panel, the coins and the score above the board show one number.
    if (piecesStillScoring(play)) return;
    const model::LevelOutcome outcome = model::decideLevel(play.levelInPlay.score().points(), play.targetScore);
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

void LevelClock::markLastSeconds(float before, float after) {
    if (after > lastSeconds) return;
    engine::GameObject* bar = timeBar.get();
    if (auto* look = bar != nullptr ? bar->getComponent<engine::SpriteRenderer>() : nullptr) {
        if (!lastSecondsBar.empty()) look->sprite = lastSecondsBar;
        const float pulse = 0.8f + 0.2f * std::cos(after * 4.0f * std::numbers::pi_v<float>);
        look->color = engine::Color{pulse, pulse, pulse, 1.0f};
    }
    const float second = std::ceil(after);
    if (second < std::ceil(before) && second >= 1.0f && session(*this).sound)
        spawnTimedCopy(tickSound, kTickSoundLifetime);
}

bool LevelClock::piecesStillScoring(const PlayState& play) {
    for (const engine::ObjectHandle& handle : play.pieces) {
        const Piece* piece = Piece::of(handle);
        // A piece whose object is off runs no frame step and would hold the
        // decision for ever; it scores nothing.
        if (piece != nullptr && piece->toClear() && !piece->clearStepsRun && piece->gameObject().activeInHierarchy())
            return true;
    }
    return false;
}

}  // namespace orchard::game
