#include "game/screens/WinPanel.h"

#include <cstddef>
#include <exception>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "game/levels/DefaultLevels.h"
#include "game/levels/LevelFile.h"
#include "game/levels/LevelFilePath.h"
#include "game/looks/Shown.h"
#include "game/looks/TimedCopy.h"
#include "game/model/Progress.h"
#include "game/screens/FullScreenAd.h"
#include "game/session/GameSession.h"
#include "platform/Log.h"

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
        .field("TargetScore", &WinPanel::targetText);
}

void WinPanel::start() {
    PlayState& play = session(*this).play;
    showScore(play.score, scoreDigits, digitSprites);
    if (play.bestScore < play.score) play.bestScore = play.score;
    // The second row shows the level's target, as on the game-over screen.
    showScore(play.targetScore, targetDigits, digitSprites);
    showStars(play.stars);
    session(*this).coins.add(play.score);
    // The win is kept as the coins are, whichever button (or none) follows.
    saved_ = saveWin(play.level);
    showNumberText(scoreText, play.score);
    showNumberText(targetText, play.targetScore);
    if (session(*this).sound) spawnTimedCopy(winSound, kWinSoundSeconds);
}

void WinPanel::update() {
    buttons.step(*this, *this);
    if (input().backWentDown()) runAction("menu");
}

void WinPanel::showStars(int earned) {
    for (int i = 0; i < earned && i < static_cast<int>(starPlaces.size()); ++i)
        if (engine::SpriteRenderer* place = starPlaces[static_cast<std::size_t>(i)].get())
            place->sprite = starSprites[1];
}

bool WinPanel::saveWin(int level) {
    PlayState& play = session(*this).play;
    if (!play.levels) {
        platform::logWarning("no level list to record the win of level " + std::to_string(level) + " in");
        engine::ui::showToast(engine(), "Your progress could not be saved");
        return false;
    }
    model::recordWin(*play.levels, level, play.bestScore, play.stars);
    LevelFile file;
    file.path = levelFilePath(engine().dataFolder());
    file.records = *play.levels;
    try {
        // A level started without passing the level map may have no folder yet.
        std::filesystem::create_directories(levelFileFolder(engine().dataFolder()));
        file.save();
    } catch (const std::exception& failure) {
        platform::logWarning("the level list file " + file.path + " was not written: " + failure.what());
        engine::ui::showToast(engine(), "Your progress could not be saved");
        return false;
    }
    platform::logLine("saved!");
    return true;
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
        // The win was saved when the panel opened; a save that failed then
        // is tried once more, and the level stays until it has been written.
        if (!saved_) saved_ = saveWin(play.level);
        if (!saved_) return;
        play.level = model::nextLevel(play.level, kLevelCount);
        scenes().load("play");
    } else if (buttonName == "menu") {
        showFullScreenAd(engine());
        scenes().load("welcome");
    }
}

}  // namespace orchard::game
