#include "LevelsJson.h"

namespace orchard::tools {

nlohmann::ordered_json levelsToJson(const game::LevelList& maps) {
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    for (const auto& map : maps) {
        nlohmann::ordered_json record;
        record["Level"] = map->level;
        record["TargetScore"] = map->targetScore;
        record["LimitTime"] = map->timeLimit;
        record["Fruits"] = *map->fruitKinds;
        record["Freeze"] = map->frozenPieces;
        record["Power1"] = map->power1Pieces;
        record["Power2"] = map->power2Pieces;
        record["Power3"] = map->power3Pieces;
        record["Stars"] = map->stars;
        record["Locked"] = map->locked;
        record["HightScore"] = map->highScore;
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace orchard::tools
