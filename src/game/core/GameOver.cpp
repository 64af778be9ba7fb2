#include "game/core/GameOver.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/core/GlobalValues.h"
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
    cdtime = GlobalValues::LimitTime;
    engine::GameObject* gameOverScreen = GameOverUI.get();
    if (gameOverScreen == nullptr) return;
    gameOverScreen->setActive(false);
    gameover = false;
    engine::GameObject* bar = TimeBar.get();
    engine::GameObject* barEnd = timebarend.get();
    if (bar == nullptr || barEnd == nullptr) return;
    dist = bar->localPosition().x - barEnd->localPosition().x;
    startRoutine(startDelay());
}

engine::Routine GameOver::startDelay() {
    co_await wait(delaytime);
    GlobalValues::cdstart = true;
}

void GameOver::update() {
    if (gameover) return;
    if (!GlobalValues::isPause && GlobalValues::cdstart) timeCountdown();
}

void GameOver::timeCountdown() {
    if (!gameover) {
        const float dt = time().deltaTime();
        engine::GameObject* bar = TimeBar.get();
        if (bar == nullptr) return;
        // A level without a positive limit has no bar rate; it is decided in
        // this frame all the same.
        if (cdtime > 0.0f) {
            engine::Vec3 scale = bar->localScale();
            scale.x -= dt / cdtime;
            bar->setLocalScale(scale);
            engine::Vec3 position = bar->localPosition();
            position.x -= dt * dist / cdtime;
            bar->setLocalPosition(position);
        }
        GlobalValues::Countdown -= dt;
    }

    if (GlobalValues::Countdown < 0.0f) {
        // Decided before anything that may be missing from the scene, so the
        // outcome and the stars are taken exactly once.
        gameover = true;
        if (GlobalValues::Score < GlobalValues::TargetScore) {
            GlobalValues::isPause = true;
            engine::GameObject* gameOverScreen = GameOverUI.get();
            if (gameOverScreen == nullptr) return;
            gameOverScreen->setActive(true);
            if (ms || !TraverseScreenScript::isMusic) return;
            engine::GameObject* lossSound = sound.get();
            if (lossSound == nullptr) return;
            world().destroy(world().instantiate(*lossSound), 2.7f);
            ms = true;
        } else {
            GlobalValues::Stars = starsFor(GlobalValues::Score, GlobalValues::TargetScore);
            if (engine::GameObject* winScreen = WinUI.get()) winScreen->setActive(true);
        }
    }
}

int GameOver::starsFor(int score, int targetScore) {
    if (score < targetScore + 50) return 1;
    if (score < targetScore + 100) return 2;
    return 3;
}

}  // namespace orchard::game
