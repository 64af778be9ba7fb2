/*
 * Shows the session's score and target when the screen starts, then steps the touch buttons each
 * frame and treats the back key as "menu". Both numbers are read once in start, so a later change
 * in the session would not appear here. Names given to addAction decide which scene loads.
 */
#include "game/screens/GameOverUI.h"

#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalValues.h"
#include "game/screens/ButtonLooks.h"
#include "game/session/GameSession.h"

namespace orchard::game {

void GameOverUI::describe(engine::FieldList<GameOverUI>& fields) {
    fields.field("soundButton", &GameOverUI::soundButton)
        .field("menuButton", &GameOverUI::menuButton)
        .field("restartButton", &GameOverUI::restartButton)
        .field("number", &GameOverUI::number)
        .field("ScoreNumbers", &GameOverUI::ScoreNumbers)
        .field("BestScoreNumbers", &GameOverUI::BestScoreNumbers)
        .field("Score", &GameOverUI::Score)
        .field("TargetScore", &GameOverUI::TargetScore);
}

void GameOverUI::start() {
    // For a score of 205, ScoreNumbers[0] gets the sprite for 5, [1] the one for 0 and [2] the one
    // for 2, while places 3 and 4 are switched off as leading zeros.
    showScore(session(*this).play.Score, ScoreNumbers, number);
    // The second row shows the level's target, not the best score.
    showScore(session(*this).play.TargetScore, BestScoreNumbers, number);
    showNumberText(Score, session(*this).play.Score);
    showNumberText(TargetScore, session(*this).play.TargetScore);
}

void GameOverUI::update() {
    buttons.step(*this, *this);
    // Read after the buttons have been stepped, and sent through addAction so that the key and the
    // "menu" button cannot drift apart.
    if (input().backWentDown()) addAction("menu");
}

void GameOverUI::holdeffect(const std::string& nameobj) {
    if (nameobj == "menu")
        setShown(menuButton[1], true);
    else if (nameobj == "restart")
        setShown(restartButton[1], true);
}

// Clears the looks of every button without asking which one was held, so it can be run at any
// time. Elements 1 and 3 of soundButton are hidden too, although holdeffect does not show them.
void GameOverUI::unSelect() {
    setShown(soundButton[1], false);
    setShown(soundButton[3], false);
    setShown(menuButton[1], false);
    setShown(restartButton[1], false);
}

void GameOverUI::addAction(const std::string& nameobj) {
    if (nameobj == "menu")
        scenes().load("welcome");
    else if (nameobj == "restart")
        scenes().load("play");
}

}  // namespace orchard::game
