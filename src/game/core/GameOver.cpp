#include "game/core/GameOver.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/core/GlobalValues.h"
#include "game/core/TimedCopy.h"
#include "game/model/LevelRules.h"
#include "game/session/GameSession.h"
#include "game/shell/TraverseScreenScript.h"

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
    gameover = false;
    const engine::GameObject* bar = TimeBar.get();
    const engine::GameObject* barEnd = timebarend.get();
    if (bar != nullptr && barEnd != nullptr) dist = bar->localPosition().x - barEnd->localPosition().x;
    startRoutine(startDelay());
}

engine::Routine GameOver::startDelay() {
    co_await wait(delaytime);
    session(*this).play.cdstart = true;
}

void GameOver::update() {
    if (gameover) return;
    if (!session(*this).play.isPause && session(*this).play.cdstart) timeCountdown();
}

void GameOver::timeCountdown() {
    if (!gameover) {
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
        session(*this).play.Countdown -= dt;
    }

    if (!model::timeIsUp(session(*this).play.Countdown)) return;
    gameover = true;
    const model::LevelOutcome outcome = model::decideLevel(session(*this).play.Score, session(*this).play.TargetScore);
    if (!outcome.won) {
        session(*this).play.isPause = true;
        if (engine::GameObject* gameOverScreen = GameOverUI.get()) gameOverScreen->setActive(true);
        if (!ms && session(*this).sound) {
            spawnTimedCopy(sound, kEndOfLevelSoundLifetime);
            ms = true;
        }
    } else {
        session(*this).play.Stars = outcome.stars;
        if (engine::GameObject* winScreen = WinUI.get()) winScreen->setActive(true);
    }
}

}  // namespace orchard::game
