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
#include "game/shell/TraverseScreenScript.h"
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
    session(*this).play.isWinUI = true;
    showScore(session(*this).play.Score, ScoreNumbers, number);
    if (session(*this).play.BestScore < session(*this).play.Score)
        session(*this).play.BestScore = session(*this).play.Score;
    // The second row shows the level's target, as on the game-over screen.
    showScore(session(*this).play.TargetScore, BestScoreNumbers, number);
    showStars(session(*this).play.Stars);
    if (platform::Preferences* stored = preferences())
        stored->setInt("Coins", addCoins(stored->getInt("Coins", 0), session(*this).play.Score));
    // The win is kept as the coins are, whichever button (or none) follows.
    saved_ = Save(session(*this).play.level);
    showNumberText(Score, session(*this).play.Score);
    showNumberText(TargetScore, session(*this).play.TargetScore);
    if (session(*this).sound) spawnTimedCopy(sound, kWinSoundSeconds);
}

void WinUI::update() {
    buttons.step(*this, *this);
    if (input().backWentDown()) addAction("menu");
}

void WinUI::showStars(int star) {
    for (int i = 0; i < star && i < static_cast<int>(StarsPos.size()); ++i)
        if (engine::SpriteRenderer* place = StarsPos[static_cast<std::size_t>(i)].get()) place->sprite = starsprite[1];
}

bool WinUI::Save(int lv) {
    if (!session(*this).play.Maps) {
        platform::logWarning("no level list to record the win of level " + std::to_string(lv) + " in");
        engine::ui::showToast(engine(), "Your progress could not be saved");
        return false;
    }
    model::recordWin(*session(*this).play.Maps, lv, session(*this).play.BestScore, session(*this).play.Stars);
    FileUtils file;
    file.path = levelFilePath(engine().dataFolder());
    file.Maps = *session(*this).play.Maps;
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

void WinUI::unSelect() {
    setShown(RetryButton[1], false);
    setShown(MenuButton[1], false);
    setShown(NextButton[1], false);
}

void WinUI::addAction(const std::string& nameobj) {
    if (nameobj == "retry") {
        ShowFullScreenAd(engine());
        scenes().load("play");
    } else if (nameobj == "next") {
        ShowFullScreenAd(engine());
        // The win was saved when the panel opened; a save that failed then
        // is tried once more, and the level stays until it has been written.
        if (!saved_) saved_ = Save(session(*this).play.level);
        if (!saved_) return;
        session(*this).play.level = model::nextLevel(session(*this).play.level, kLevelCount);
        scenes().load("play");
    } else if (nameobj == "menu") {
        ShowFullScreenAd(engine());
        scenes().load("welcome");
    }
}

}  // namespace orchard::game
