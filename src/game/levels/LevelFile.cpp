/*
 * Keeps level records in a file: save() encodes them and writes them through
 * writeKeepingPrevious(), load() returns the decoded list without storing it in records, and
 * update() swaps in one record and saves the whole list.
 */
#include "game/levels/LevelFile.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "game/levels/LevelListCodec.h"
#include "game/levels/NrbfError.h"
#include "game/levels/PlayableLevels.h"
#include "platform/PreviousCopy.h"

namespace orchard::game {

namespace {

/// A level list file the game can play from as it is.
bool isGoodLevelList(std::string_view bytes) {
    try {
        LevelList records = decodeLevelList(bytes);
        const LevelListRepair repair = repairLevelList(records);
        // The repair works on a local list and only serves as a test: a list that needed even one
        // level reset does not count as good.
        return repair.usable && repair.resetLevels.empty();
    } catch (const nrbf::NrbfError&) {
        return false;
    }
}

}  // namespace

void LevelFile::save() { platform::writeKeepingPrevious(path, encodeLevelList(records), isGoodLevelList); }

LevelList LevelFile::load() const {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::system_error(errno, std::generic_category(), "cannot open the level list file " + path);
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        throw std::system_error(errno, std::generic_category(), "cannot read the level list file " + path);
    }
    return decodeLevelList(bytes);
}

void LevelFile::update(std::shared_ptr<LevelRecord> record) {
    if (!record) {
        throw std::invalid_argument("LevelFile::update: no record given");
    }
    for (std::shared_ptr<LevelRecord>& slot : records) {
        if (slot && slot->level == record->level) {
            // The move empties record, so the loop has to stop here: the next pass would read
            // record->level through null.
            slot = std::move(record);
            break;
        }
    }
    // Without a matching level the list is saved unchanged.
    save();
}

}  // namespace orchard::game
