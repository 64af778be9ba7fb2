#include "TestLevels.h"

#include <utility>

namespace orchard::game::test {

std::shared_ptr<Map> makeLevel(int level, int targetScore, float limitTime) {
    auto map = std::make_shared<Map>();
    map->Level = level;
    map->TargetScore = targetScore;
    map->LimitTime = limitTime;
    *map->Fruits = FruitSet{1, 2, 3, 4, 5};
    return map;
}

std::shared_ptr<MapList> listOf(std::shared_ptr<Map> map) { return std::make_shared<MapList>(MapList{std::move(map)}); }

}  // namespace orchard::game::test
