/*
 * Finds a level's record by scanning the default table past empty entries; the static table keeps
 * the returned pointer valid.
 */
#include "GameSetup.h"

#include "game/levels/DefaultLevels.h"

namespace orchard::balance {

const game::LevelRecord* defaultLevel(int level) {
    static const game::LevelList table = game::buildDefaultLevels();
    for (const auto& record : table)
        if (record && record->level == level) return record.get();
    return nullptr;
}

}  // namespace orchard::balance
