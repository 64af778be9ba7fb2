/*
 * Picks the level a run starts on and puts it in the session. chooseLevel reads the level list and
 * checks the number against it; handToPlayState then passes the result on. The first step takes no
 * session, so a failure there leaves the game state as it was.
 */
#include "launch/LevelStart.h"

#include <algorithm>
#include <system_error>

#include "game/levels/DefaultLevels.h"
#include "game/levels/LevelFile.h"
#include "game/levels/LevelFilePath.h"
#include "game/levels/NrbfError.h"
#include "game/session/GameSession.h"
#include "platform/Preferences.h"

namespace orchard::launch {

namespace {

// What the player can do about a level list file the game cannot use.
constexpr const char* kMoveAway = "move it away to start from the default levels";

game::LevelList readLevelList(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // Tested before `error`, because a missing file may set the error code too, and that case
    // means the default levels, not a failure. The defaults are only returned here, not written to
    // `path`.
    if (status.type() == std::filesystem::file_type::not_found) return game::buildDefaultLevels();
    if (error) {
        throw LevelFileError("cannot look for the level list file " + path + " (" + error.message() +
                             "); check that its folders can be read");
    }
    if (std::filesystem::is_directory(status)) {
        throw LevelFileError("the level list file " + path +
                             " is a folder, not a file; it is left as it is: " + kMoveAway);
    }
    game::LevelFile file;
    file.path = path;
    try {
        return file.load();
    } catch (const game::nrbf::NrbfError& damage) {
        throw LevelFileError("the level list file " + path + " is damaged (" + damage.what() +
                             "); it is left as it is: " + kMoveAway);
    } catch (const std::system_error& failure) {
        // The stream's own wording names neither the file nor a remedy.
        throw LevelFileError("cannot read the level list file " + path + " (" + failure.code().message() +
                             "); it is left as it is: let the game read it (check its permissions) or " + kMoveAway);
    }
}

}  // namespace

ChosenLevel chooseLevel(const std::filesystem::path& dataFolder, int level) {
    const std::string path = game::levelFilePath(dataFolder);
    auto maps = std::make_shared<game::LevelList>(readLevelList(path));
    // The list may hold null records; they are skipped, not dereferenced.
    const bool listed = std::any_of(
        maps->begin(), maps->end(),
        [level](const std::shared_ptr<game::LevelRecord>& record) { return record && record->level == level; });
    if (!listed) throw LevelNotInList("level " + std::to_string(level) + " is not in the level list file " + path);
    return {level, std::move(maps)};
}

void handToPlayState(game::GameSession& game, const ChosenLevel& chosen, const platform::Preferences* preferences) {
    game.play.level = chosen.level;
    // Shares the list instead of copying it, so a change made to a record during play also shows
    // through `chosen`.
    game.play.levels = chosen.maps;
    // The session's flag starts false, so without this the run would be silent even with sound
    // stored as on. Null preferences give on.
    game.sound = game::SoundSetting::storedOn(preferences);
}

}  // namespace orchard::launch
