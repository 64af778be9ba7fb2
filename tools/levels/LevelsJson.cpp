#include "LevelsJson.h"

namespace orchard::tools {

nlohmann::ordered_json levelsToJson(const game::LevelList& maps) {
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    for (const auto& map : maps) {
        nlohmann::ordered_json record;
        record["Level"] = map->Level;
        record["TargetScore"] = map->TargetScore;
        record["LimitTime"] = map->LimitTime;
        record["Fruits"] = *map->Fruits;
        record["Freeze"] = map->Freeze;
        record["Power1"] = map->Power1;
        record["Power2"] = map->Power2;
        record["Power3"] = map->Power3;
        record["Stars"] = map->Stars;
        record["Locked"] = map->Locked;
        record["HightScore"] = map->HightScore;
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace orchard::tools
