/*
 * Builds level records in memory for tests, plus lists of one record; fields that makeLevel does
 * not set keep LevelRecord's defaults, and the kinds are written through the fruitKinds pointer
 * the new record already has.
 */
#include "TestLevels.h"

#include <utility>

namespace orchard::game::test {

std::shared_ptr<LevelRecord> makeLevel(int level, int targetScore, float limitTime) {
    auto map = std::make_shared<LevelRecord>();
    map->level = level;
    map->targetScore = targetScore;
    map->timeLimit = limitTime;
    *map->fruitKinds = FruitSet{1, 2, 3, 4, 5};
    return map;
}

std::shared_ptr<LevelList> listOf(std::shared_ptr<LevelRecord> map) {
    return std::make_shared<LevelList>(LevelList{std::move(map)});
}

}  // namespace orchard::game::test
