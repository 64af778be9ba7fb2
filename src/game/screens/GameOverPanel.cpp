/*
 * Fills the game-over display once in start() from the session's play state, then in each update()
 * lets the touch-button machine handle presses and after it the back key. The machine calls back
 * into showPressed, hidePressed and released; released hands the object's name to runAction, which
 * the back key enters with "menu". No ad is asked for on either way out.
 */
#include "game/screens/GameOverPanel.h"

#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/looks/Shown.h"
#include "game/session/GameSession.h"

namespace orchard::game {

void GameOverPanel::describe(engine::FieldList<GameOverPanel>& fields) {
    fields.field("soundButton", &GameOverPanel::soundButton)
        .field("menuButton", &GameOverPanel::menuButton)
        .field("restartButton", &GameOverPanel::restartButton)
        .field("number", &GameOverPanel::digitSprites)
        .field("ScoreNumbers", &GameOverPanel::scoreDigits)
        .field("BestScoreNumbers", &GameOverPanel::targetDigits)
        .field("Score", &GameOverPanel::scoreText)
        .field("TargetScore", &GameOverPanel::targetText);
}

void GameOverPanel::start() {
    // With 1250 points, places 0 to 3 get the digits 0, 5, 2 and 1, and place 4 is switched off.
    showScore(session(*this).play.levelInPlay.score().points(), scoreDigits, digitSprites);
    // The second row shows the level's target, not the best score.
    showScore(session(*this).play.targetScore, targetDigits, digitSprites);
    showNumberText(scoreText, session(*this).play.levelInPlay.score().points());
    showNumberText(targetText, session(*this).play.targetScore);
}

void GameOverPanel::update() {
    buttons.step(*this, *this);
    if (input().backWentDown()) runAction("menu");
}

void GameOverPanel::showPressed(const std::string& buttonName) {
    if (buttonName == "menu")
        setShown(menuButton[1], true);
    else if (buttonName == "restart")
        setShown(restartButton[1], true);
}

void GameOverPanel::hidePressed() {
    setShown(soundButton[1], false);
    setShown(soundButton[3], false);
    setShown(menuButton[1], false);
    setShown(restartButton[1], false);
}

// Neither branch changes the session, so its level is still the same one when "play" loads again.
void GameOverPanel::runAction(const std::string& buttonName) {
    if (buttonName == "menu")
        scenes().load("welcome");
    else if (buttonName == "restart")
        scenes().load("play");
}

}  // namespace orchard::game
