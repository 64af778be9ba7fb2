/*
 * Saves and loads a level list at `path` through the MapListCodec functions. Update swaps one
 * record in `Maps` and then saves the whole list, while load returns a new list and leaves `Maps`
 * alone.
 */
#include "game/levels/FileUtils.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "game/levels/MapListCodec.h"
#include "platform/AtomicFile.h"

namespace orchard::game {

// The list is encoded completely before the write begins, so an exception from encoding leaves the
// file untouched.
void FileUtils::Save() { platform::writeFileAtomically(path, encodeMapList(Maps)); }

LevelList FileUtils::load() const {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::system_error(errno, std::generic_category(), "cannot open the level list file " + path);
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        throw std::system_error(errno, std::generic_category(), "cannot read the level list file " + path);
    }
    return decodeMapList(bytes);
}

void FileUtils::Update(std::shared_ptr<LevelRecord> map) {
    if (!map) {
        throw std::invalid_argument("FileUtils::Update: no record given");
    }
    for (std::shared_ptr<LevelRecord>& slot : Maps) {
        if (slot && slot->level == map->level) {
            // The move empties `map`, so the loop must stop here: the next comparison would
            // dereference null.
            slot = std::move(map);
            break;
        }
    }
    Save();
}

}  // namespace orchard::game
