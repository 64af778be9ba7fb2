/*
 * Turns a decided win into coins, stars and a best score in memory, then writes the level list to
 * disk. The changes in memory come first and stay even when the write fails; winSaved holds
 * whether it succeeded. Without a level list the coins are still paid, but no win is recorded and
 * winSaved ends up false.
 */
#include "game/core/LevelWin.h"

#include <exception>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Toast.h"
#include "game/levels/LevelFile.h"
#include "game/levels/LevelFilePath.h"
#include "game/model/Progress.h"
#include "game/session/GameSession.h"
#include "platform/Log.h"

namespace orchard::game {

namespace {

constexpr const char* kNotSaved = "Your progress could not be saved";

}  // namespace

void payAndRecordWin(engine::Engine& engine, GameSession& game, int stars) {
    PlayState& play = game.play;
    // Has to come before play.bestScore is overwritten below, because the outcome is worked out
    // against the previous best.
    play.outcome = model::winOutcome(play.levelInPlay.score().points(), play.bestScore, stars);
    play.stars = play.outcome.stars;
    play.bestScore = play.outcome.bestScore;
    game.coins.add(play.outcome.coins);
    if (play.levels) model::recordWin(*play.levels, play.level, play.bestScore, play.stars);
    play.winSaved = saveLevelList(engine, game);
}

bool saveLevelList(engine::Engine& engine, GameSession& game) {
    const PlayState& play = game.play;
    if (!play.levels) {
        platform::logWarning("no level list to record the win of level " + std::to_string(play.level) + " in");
        engine::ui::showToast(engine, kNotSaved);
        return false;
    }
    LevelFile file;
    file.path = levelFilePath(engine.dataFolder());
    file.records = *play.levels;
    // Creating the folder and writing the file share one handler, so a standard exception from
    // either ends in the log line, the toast and false.
    try {
        // A level started without passing the level map may have no folder yet.
        std::filesystem::create_directories(levelFileFolder(engine.dataFolder()));
        file.save();
    } catch (const std::exception& failure) {
        platform::logWarning("the level list file " + file.path + " was not written: " + failure.what());
        engine::ui::showToast(engine, kNotSaved);
        return false;
    }
    platform::logLine("saved!");
    return true;
}

}  // namespace orchard::game
