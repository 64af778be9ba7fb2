/*
 * Books a win as the screen starts and then waits for the player's choice. start() takes score,
 * target and stars from the session's PlayState, adds the score to the stored "Coins" and calls
 * Save() for the level list. saved_ remembers whether that write succeeded, so addAction() can try
 * again on "next". update() steps the buttons before it turns the back key into the "menu" action.
 */
#include "game/screens/WinUI.h"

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
#include "game/core/GlobalValues.h"
#include "game/core/TimedCopy.h"
#include "game/levels/DefaultLevels.h"
#include "game/levels/FileUtils.h"
#include "game/levels/LevelFilePath.h"
#include "game/model/Progress.h"
#include "game/screens/ButtonLooks.h"
#include "game/screens/CoinBalance.h"
#include "game/screens/FullScreenAd.h"
#include "game/session/GameSession.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

namespace orchard::game {

namespace {

/// The winning sound's copy lives this long.
constexpr float kWinSoundSeconds = 2.7f;

}  // namespace

void WinUI::describe(engine::FieldList<WinUI>& fields) {
    fields.field("RetryButton", &WinUI::RetryButton)
        .field("MenuButton", &WinUI::MenuButton)
        .field("NextButton", &WinUI::NextButton)
        .field("number", &WinUI::number)
        .field("ScoreNumbers", &WinUI::ScoreNumbers)
        .field("BestScoreNumbers", &WinUI::BestScoreNumbers)
        .field("starsprite", &WinUI::starsprite)
        .field("StarsPos", &WinUI::StarsPos)
        .field("sound", &WinUI::sound)
        .field("Score", &WinUI::Score)
        .field("TargetScore", &WinUI::TargetScore);
}

void WinUI::start() {
    PlayState& play = session(*this).play;
    play.isWinUI = true;
    showScore(play.Score, ScoreNumbers, number);
    // Has to precede Save(), which passes BestScore on to the record. A score of 200 against a
    // best of 500 leaves 500 in place.
    if (play.BestScore < play.Score) play.BestScore = play.Score;
    // The second row shows the level's target, as on the game-over screen.
    showScore(play.TargetScore, BestScoreNumbers, number);
    showStars(play.Stars);
    // Without stored preferences the coins are skipped, but the win is still recorded through
    // Save(). The amount is read, raised by the score and written back, so a second run of start()
    // would add it again.
    if (platform::Preferences* stored = preferences())
        stored->setInt("Coins", addCoins(stored->getInt("Coins", 0), play.Score));
    // The win is kept as the coins are, whichever button (or none) follows.
    saved_ = Save(play.level);
    showNumberText(Score, play.Score);
    showNumberText(TargetScore, play.TargetScore);
    if (session(*this).sound) spawnTimedCopy(sound, kWinSoundSeconds);
}

void WinUI::update() {
    buttons.step(*this, *this);
    if (input().backWentDown()) addAction("menu");
}

void WinUI::showStars(int star) {
    // The size check keeps a star count above the number of places from reading past StarsPos, and
    // a count of 0 leaves each place with its present sprite. Places whose handle is empty are
    // passed over.
    for (int i = 0; i < star && i < static_cast<int>(StarsPos.size()); ++i)
        if (engine::SpriteRenderer* place = StarsPos[static_cast<std::size_t>(i)].get()) place->sprite = starsprite[1];
}

bool WinUI::Save(int lv) {
    PlayState& play = session(*this).play;
    // Checked before the dereferences below. The failure is reported like a failed write, with a
    // log line, a toast and false, so "next" stays on this level.
    if (!play.Maps) {
        platform::logWarning("no level list to record the win of level " + std::to_string(lv) + " in");
        engine::ui::showToast(engine(), "Your progress could not be saved");
        return false;
    }
    // The records are updated first and the file is written from them. If writing fails they keep
    // the new values, and a later call records the same win again before its next attempt.
    model::recordWin(*play.Maps, lv, play.BestScore, play.Stars);
    FileUtils file;
    file.path = levelFilePath(engine().dataFolder());
    file.Maps = *play.Maps;
    // Covers creating the folder as well as the save, since both can throw; create_directories
    // accepts a folder that already exists.
    try {
        // A level started without passing the level map may have no folder yet.
        std::filesystem::create_directories(levelFileFolder(engine().dataFolder()));
        file.Save();
    } catch (const std::exception& failure) {
        platform::logWarning("the level list file " + file.path + " was not written: " + failure.what());
        engine::ui::showToast(engine(), "Your progress could not be saved");
        return false;
    }
    platform::logLine("saved!");
    return true;
}

void WinUI::holdeffect(const std::string& nameobj) {
    if (nameobj == "retry")
        setShown(RetryButton[1], true);
    else if (nameobj == "next")
        setShown(NextButton[1], true);
    else if (nameobj == "menu")
        setShown(MenuButton[1], true);
}

// Clears all three looks without asking which one was shown, so no record of the last pressed
// button is needed.
void WinUI::unSelect() {
    setShown(RetryButton[1], false);
    setShown(MenuButton[1], false);
    setShown(NextButton[1], false);
}

// Names other than the three below fall through without effect. "retry" leaves play.level alone,
// so the same level is loaded again.
void WinUI::addAction(const std::string& nameobj) {
    PlayState& play = session(*this).play;
    if (nameobj == "retry") {
        ShowFullScreenAd(engine());
        scenes().load("play");
    } else if (nameobj == "next") {
        ShowFullScreenAd(engine());
        // The win was saved when the panel opened; a save that failed then
        // is tried once more, and the level stays until it has been written.
        if (!saved_) saved_ = Save(play.level);
        // Leaves before the level number changes and before any scene is loaded. The panel stays
        // open, and pressing "next" again makes another attempt.
        if (!saved_) return;
        play.level = model::nextLevel(play.level, kLevelCount);
        scenes().load("play");
    } else if (nameobj == "menu") {
        ShowFullScreenAd(engine());
        scenes().load("welcome");
    }
}

}  // namespace orchard::game
