#include "game/core/GameOver.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/board/Piece.h"
#include "game/core/LevelSetup.h"
#include "game/core/TimedCopy.h"
#include "game/model/LevelRules.h"
#include "game/session/GameSession.h"

namespace orchard::game {

void GameOver::describe(engine::FieldList<GameOver>& fields) {
    fields.field("TimeBar", &GameOver::TimeBar)
        .field("GameOverUI", &GameOver::GameOverUI)
        .field("WinUI", &GameOver::WinUI)
        .field("sound", &GameOver::sound)
        .field("delaytime", &GameOver::delaytime)
        .field("timebarend", &GameOver::timebarend);
}

void GameOver::start() {
    // The bar and the screens are scene data the clock only shows through:
    // whatever is missing is skipped, and the level still starts and ends.
    cdtime = session(*this).play.LimitTime;
    if (engine::GameObject* gameOverScreen = GameOverUI.get()) gameOverScreen->setActive(false);
    const engine::GameObject* bar = TimeBar.get();
    const engine::GameObject* barEnd = timebarend.get();
    if (bar != nullptr && barEnd != nullptr) dist = bar->localPosition().x - barEnd->localPosition().x;
    startRoutine(startDelay());
}

engine::Routine GameOver::startDelay() {
    co_await wait(delaytime);
    session(*this).play.flow.apply(model::FlowEvent::StartDelayOver);
}

void GameOver::update() {
    const model::Phase phase = session(*this).play.flow.phase();
    if (phase == model::Phase::Playing || phase == model::Phase::TimeUp) timeCountdown();
}

void GameOver::timeCountdown() {
    PlayState& play = session(*this).play;
    if (play.flow.phase() == model::Phase::Playing && !model::timeIsUp(play.Countdown)) {
        const float dt = time().deltaTime();
        engine::GameObject* bar = TimeBar.get();
        // A level without a positive limit has no bar rate; it is decided in
        // this frame all the same.
        if (bar != nullptr && cdtime > 0.0f) {
            engine::Vec3 scale = bar->localScale();
            scale.x -= dt / cdtime;
            bar->setLocalScale(scale);
            engine::Vec3 position = bar->localPosition();
            position.x -= dt * dist / cdtime;
            bar->setLocalPosition(position);
        }
        play.Countdown -= dt;
    }
    if (model::timeIsUp(play.Countdown)) play.flow.apply(model::FlowEvent::TimeRanOut);

    if (play.flow.phase() != model::Phase::TimeUp) return;
    // Chains released in time still count: the panel waits until their
    // pieces (and the pieces their powers took) have added their points, so
    // the panel, the coins and the score above the board show one number.
    if (piecesStillScoring(play)) return;
    const model::LevelOutcome outcome = model::decideLevel(play.Score, play.TargetScore);
    play.flow.apply(outcome.won ? model::FlowEvent::Win : model::FlowEvent::Lose);
    if (!outcome.won) {
        if (engine::GameObject* gameOverScreen = GameOverUI.get()) gameOverScreen->setActive(true);
        if (!ms && session(*this).sound) {
            spawnTimedCopy(sound, kEndOfLevelSoundLifetime);
            ms = true;
        }
    } else {
        play.Stars = outcome.stars;
        if (engine::GameObject* winScreen = WinUI.get()) winScreen->setActive(true);
    }
}

bool GameOver::piecesStillScoring(const PlayState& play) {
    for (const engine::ObjectHandle& handle : play.FruitMap) {
        const Piece* piece = Piece::of(handle);
        // A piece whose object is off runs no frame step and would hold the
        // decision for ever; it scores nothing.
        if (piece != nullptr && piece->toClear && !piece->clearStepsRun && piece->gameObject().activeInHierarchy())
            return true;
    }
    return false;
}

}  // namespace orchard::game
