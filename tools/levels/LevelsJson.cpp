/*
 * Converts the level list to JSON for the dump command, copying each record's members into an
 * object of its own.
 */
#include "LevelsJson.h"

namespace orchard::tools {

nlohmann::ordered_json levelsToJson(const game::LevelList& levels) {
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    for (const auto& level : levels) {
        // ordered_json keeps keys in insertion order, so the order of these assignments is the
        // order in the printed text.
        nlohmann::ordered_json entry;
        entry["Level"] = level->level;
        entry["TargetScore"] = level->targetScore;
        entry["LimitTime"] = level->timeLimit;
        // The pointer is followed unchecked: each record must hold a fruitKinds.
        entry["Fruits"] = *level->fruitKinds;
        entry["Freeze"] = level->frozenPieces;
        entry["Power1"] = level->power1Pieces;
        entry["Power2"] = level->power2Pieces;
        entry["Power3"] = level->power3Pieces;
        entry["Stars"] = level->stars;
        entry["Locked"] = level->locked;
        entry["HightScore"] = level->highScore;
        records.push_back(std::move(entry));
    }
    return records;
}

}  // namespace orchard::tools
