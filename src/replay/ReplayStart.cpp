/*
 * Carries a game's starting state into a replay header and back out. recordedStart reads the
 * preferences and level list of a data folder and keeps just the levels that differ from the
 * default table; writeStartData lays those differences over a new default table and saves it.
 * checkFirstScene can refuse the header beforehand, and startRecordedScene comes after
 * writeStartData, since it chooses a level from the data folder.
 */
#include "replay/ReplayStart.h"

#include <algorithm>
#include <exception>

#include "engine/Engine.h"
#include "game/levels/DefaultLevels.h"
#include "game/levels/LevelFile.h"
#include "game/levels/LevelFilePath.h"
#include "game/session/GameSession.h"
#include "launch/LevelStart.h"
#include "platform/Preferences.h"

namespace orchard::replay {

namespace {

// Gives the default table when there is no file or when anything here throws, including the
// existence check, so a recording can start in an empty data folder.
game::LevelList storedLevels(const std::filesystem::path& dataFolder) {
    try {
        game::LevelFile file;
        file.path = game::levelFilePath(dataFolder);
        if (std::filesystem::exists(file.path)) return file.load();
    } catch (const std::exception&) {
        // The game moves a damaged file aside and starts from the default table.
    }
    return game::buildDefaultLevels();
}

}  // namespace

ReplayHeader recordedStart(const std::filesystem::path& dataFolder, std::uint32_t seed, const std::string& scene,
                           std::optional<int> level) {
    ReplayHeader header;
    header.seed = seed;
    // A level takes precedence over the scene passed in, as levels are played in the play scene.
    header.scene = level ? launch::kPlayScene : scene;
    header.level = level;
    const platform::Preferences preferences(platform::preferencesFile(dataFolder));
    header.coins = std::max(0, preferences.getInt("Coins", 0));
    header.sound = game::SoundSetting::storedOn(&preferences);
    const game::LevelList defaults = game::buildDefaultLevels();
    for (const auto& record : storedLevels(dataFolder)) {
        // Null records and level numbers outside 1 to kLevelCount are left out of the header.
        if (!record || record->level < 1 || record->level > game::kLevelCount) continue;
        const auto standard = std::find_if(defaults.begin(), defaults.end(),
                                           [&](const auto& entry) { return entry->level == record->level; });
        // Values are brought into range before the comparison below, so a stored 5 stars counts as
        // 3 and a best score of -20 as 0. A record that then equals its default is not listed.
        const LevelProgress progress{record->level, std::clamp(record->stars, 0, 3), record->locked,
                                     std::max(0, record->highScore)};
        const bool same = standard != defaults.end() && (*standard)->stars == progress.stars &&
                          (*standard)->locked == progress.locked && (*standard)->highScore == progress.best;
        // Keeps a level number that occurs twice in the file from being listed twice in the
        // header.
        const bool listed = std::any_of(header.progress.begin(), header.progress.end(),
                                        [&](const LevelProgress& entry) { return entry.level == progress.level; });
        if (!same && !listed) header.progress.push_back(progress);
    }
    return header;
}

void checkFirstScene(const ReplayHeader& header, const std::vector<std::string>& scenes, const std::string& name) {
    if (std::find(scenes.begin(), scenes.end(), header.scene) != scenes.end()) return;
    std::string known;
    for (const std::string& scene : scenes) known += (known.empty() ? "" : ", ") + scene;
    throw ReplayFileError("the replay " + name + " starts in the scene " + header.scene +
                          ", which the game does not have (scenes: " + (known.empty() ? "none found" : known) + ")");
}

void writeStartData(const ReplayHeader& header, engine::Engine& engine) {
    // Without preferences the coins and sound switch are skipped, but the level list is still
    // written.
    if (platform::Preferences* preferences = engine.preferences()) {
        preferences->setInt("Coins", header.coins);
        game::SoundSetting sound;
        sound.keepIn(preferences);
        sound.store(header.sound);
    }
    game::LevelFile file;
    // The header holds differences only, so the full default table has to be the base; levels it
    // does not name keep their default stars, lock and score.
    file.records = game::buildDefaultLevels();
    for (const LevelProgress& progress : header.progress) {
        for (const auto& record : file.records) {
            if (record->level != progress.level) continue;
            record->stars = progress.stars;
            record->locked = progress.locked;
            record->highScore = progress.best;
        }
    }
    file.path = game::levelFilePath(engine.dataFolder());
    std::filesystem::create_directories(std::filesystem::path(file.path).parent_path());
    file.save();
}

void startRecordedScene(const ReplayHeader& header, engine::Engine& engine) {
    if (header.level) {
        // chooseLevel runs before the hand-over, so if it throws, the play state is untouched and
        // no scene is requested.
        launch::handToPlayState(game::session(engine), launch::chooseLevel(engine.dataFolder(), *header.level),
                                engine.preferences());
        engine.scenes().load(launch::kPlayScene);
    } else {
        engine.scenes().load(header.scene);
    }
}

}  // namespace orchard::replay
