/*
 * Prepares a start directly in a chosen level. chooseLevel reads the level list and confirms that
 * the level is in it, and handToPlayState then puts the result into the static values of the game.
 */
#include "app/LevelStart.h"

#include <algorithm>
#include <system_error>

#include "game/core/GlobalValues.h"
#include "game/levels/DefaultLevels.h"
#include "game/levels/FileUtils.h"
#include "game/levels/LevelFilePath.h"
#include "game/levels/NrbfError.h"
#include "game/shell/TraverseScreenScript.h"
#include "platform/Preferences.h"

namespace orchard::app {

namespace {

game::MapList readLevelList(const std::string& path) {
    // The error code separates a file that is absent, which gives the default levels, from one
    // that could not be looked for, which must not be mistaken for absent.
    std::error_code error;
    const bool present = std::filesystem::exists(path, error);
    if (error) throw LevelFileError("cannot look for the level list file " + path + ": " + error.message());
    if (!present) return game::buildDefaultLevels();
    game::FileUtils file;
    file.path = path;
    try {
        return file.load();
    } catch (const game::nrbf::NrbfError& damage) {
        throw LevelFileError("the level list file " + path + " is damaged (" + damage.what() +
                             "); it is left as it is: move it away to start from the default levels");
    } catch (const std::system_error& failure) {
        throw LevelFileError(std::string(failure.what()));
    }
}

}  // namespace

ChosenLevel chooseLevel(const std::filesystem::path& dataFolder, int level) {
    const std::string path = game::levelFilePath(dataFolder);
    auto maps = std::make_shared<game::MapList>(readLevelList(path));
    // The list may hold null records, which are skipped before their level is read.
    const bool listed = std::any_of(maps->begin(), maps->end(), [level](const std::shared_ptr<game::Map>& record) {
        return record && record->Level == level;
    });
    if (!listed) throw LevelNotInList("level " + std::to_string(level) + " is not in the level list file " + path);
    return {level, std::move(maps)};
}

void handToPlayState(const ChosenLevel& chosen, const platform::Preferences* preferences) {
    game::GlobalValues::level = chosen.level;
    game::GlobalValues::Maps = chosen.maps;
    // Sound is on unless the saved value says otherwise: no preferences or no entry gives on, and
    // a stored 0 gives off.
    game::TraverseScreenScript::isMusic = preferences == nullptr || preferences->getInt("Sound", 1) == 1;
}

}  // namespace orchard::app
