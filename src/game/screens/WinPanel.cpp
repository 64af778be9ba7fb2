/*
 * Shows the outcome of a won level and leads on from it. start() reads score, target, stars and
 * coins from the session's play state, which has to be complete by then, as update() does not
 * refresh them. Each frame the touch-button machine runs first and the back key second, both
 * ending in runAction. There the play state matters again: winSaved decides whether "next" may
 * change the level.
 */
#include "game/screens/WinPanel.h"

#include <cstddef>
#include <string>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/LevelWin.h"
#include "game/levels/DefaultLevels.h"
#include "game/looks/Shown.h"
#include "game/looks/TimedCopy.h"
#include "game/model/Progress.h"
#include "game/screens/FullScreenAd.h"
#include "game/session/GameSession.h"

namespace orchard::game {

namespace {

/// The winning sound's copy lives this long.
constexpr float kWinSoundSeconds = 2.7f;

}  // namespace

void WinPanel::describe(engine::FieldList<WinPanel>& fields) {
    fields.field("RetryButton", &WinPanel::retryButton)
        .field("MenuButton", &WinPanel::menuButton)
        .field("NextButton", &WinPanel::nextButton)
        .field("number", &WinPanel::digitSprites)
        .field("ScoreNumbers", &WinPanel::scoreDigits)
        .field("BestScoreNumbers", &WinPanel::targetDigits)
        .field("starsprite", &WinPanel::starSprites)
        .field("StarsPos", &WinPanel::starPlaces)
        .field("sound", &WinPanel::winSound)
        .field("Score", &WinPanel::scoreText)
        .field("TargetScore", &WinPanel::targetText)
        .field("CoinsWon", &WinPanel::coinsText);
}

void WinPanel::start() {
    const PlayState& play = session(*this).play;
    showScore(play.levelInPlay.score().points(), scoreDigits, digitSprites);
    // The second row shows the level's target, as on the game-over screen.
    showScore(play.targetScore, targetDigits, digitSprites);
    showStars(play.stars);
    showNumberText(scoreText, play.levelInPlay.score().points());
    showNumberText(targetText, play.targetScore);
    if (engine::ui::Text* coins = coinsText.get()) coins->text = coinsLine(coinsPaid());
    if (session(*this).sound) spawnTimedCopy(winSound, kWinSoundSeconds);
}

int WinPanel::coinsPaid() const { return session(*this).play.coinsWon(); }

std::string WinPanel::coinsLine(int coins) {
    // A negative amount is worded as zero: -5 gives "+0 coins".
    std::string digits = std::to_string(coins < 0 ? 0 : coins);
    // Works from the right, so positions still to come are not shifted by commas already put in:
    // "1234567" gets one at 4, then at 1, giving "1,234,567". The index is signed because two
    // digits start it at -1, which must end the loop; an unsigned value would wrap to a huge one.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return "+" + digits + (coins == 1 ? " coin" : " coins");
}

void WinPanel::update() {
    buttons.step(*this, *this);
    if (input().backWentDown()) runAction("menu");
}

void WinPanel::showStars(int earned) {
    // Stops at the earned count or after the three places, whichever comes first: 2 fills places 0
    // and 1, and 0 or less changes nothing.
    for (int i = 0; i < earned && i < static_cast<int>(starPlaces.size()); ++i)
        if (engine::SpriteRenderer* place = starPlaces[static_cast<std::size_t>(i)].get())
            place->sprite = starSprites[1];
}

void WinPanel::showPressed(const std::string& buttonName) {
    if (buttonName == "retry")
        setShown(retryButton[1], true);
    else if (buttonName == "next")
        setShown(nextButton[1], true);
    else if (buttonName == "menu")
        setShown(menuButton[1], true);
}

void WinPanel::hidePressed() {
    setShown(retryButton[1], false);
    setShown(menuButton[1], false);
    setShown(nextButton[1], false);
}

void WinPanel::runAction(const std::string& buttonName) {
    PlayState& play = session(*this).play;
    if (buttonName == "retry") {
        showFullScreenAd(engine());
        scenes().load("play");
    } else if (buttonName == "next") {
        showFullScreenAd(engine());
        // The win was saved as the level was decided; a save that failed then
        // is tried once more, and the level stays until it has been written.
        if (!play.winSaved) play.winSaved = saveLevelList(engine(), session(*this));
        // Leaving before the level is advanced keeps the unsaved win's level in play, and another
        // press of "next" tries the save again.
        if (!play.winSaved) return;
        // Advanced before the load is asked for, so that the play scene finds the new level in the
        // session.
        play.level = model::nextLevel(play.level, kLevelCount);
        scenes().load("play");
    } else if (buttonName == "menu") {
        showFullScreenAd(engine());
        scenes().load("welcome");
    }
}

}  // namespace orchard::game
