#include "game/levels/PlayableLevels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "game/levels/DefaultLevels.h"

namespace orchard::game {

namespace {

bool isPieceCount(std::int32_t count) { return count >= 0 && count <= kBoardPieces; }

/// The reason the list as a whole cannot be used, or empty.
std::string listProblem(const LevelList& maps) {
    if (maps.empty()) return "the level list holds no level";
    bool anyUnlocked = false;
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const std::shared_ptr<LevelRecord>& map = maps[i];
        const std::string place = "record " + std::to_string(i + 1);
        if (!map) return place + " is missing";
        if (map->level != static_cast<std::int32_t>(i + 1))
            return place + " carries level " + std::to_string(map->level);
        if (!isPlayable(*map) && map->level > kLevelCount)
            return "level " + std::to_string(map->level) + " cannot be played and has no default";
        anyUnlocked = anyUnlocked || !map->locked;
    }
    if (!anyUnlocked) return "every level is locked";
    return {};
}

}  // namespace

bool isPlayable(const LevelRecord& map) {
    if (!map.fruitKinds) return false;
    const bool kindsKnown = std::all_of(map.fruitKinds->begin(), map.fruitKinds->end(),
                                        [](std::int32_t kind) { return kind >= 1 && kind <= kFruitKinds; });
    return kindsKnown && std::isfinite(map.timeLimit) && map.timeLimit > 0.0f && isPieceCount(map.frozenPieces) &&
           isPieceCount(map.power1Pieces) && isPieceCount(map.power2Pieces) && isPieceCount(map.power3Pieces);
}

LevelListRepair repairLevelList(LevelList& maps) {
    LevelListRepair repair;
    repair.problem = listProblem(maps);
    if (!repair.problem.empty()) return repair;
    repair.usable = true;

    const LevelList defaults = buildDefaultLevels();
    for (const std::shared_ptr<LevelRecord>& map : maps) {
        if (isPlayable(*map)) continue;
        const LevelRecord& fresh = *defaults[static_cast<std::size_t>(map->level - 1)];
        map->targetScore = fresh.targetScore;
        map->timeLimit = fresh.timeLimit;
        map->fruitKinds = std::make_shared<FruitSet>(*fresh.fruitKinds);
        map->frozenPieces = fresh.frozenPieces;
        map->power1Pieces = fresh.power1Pieces;
        map->power2Pieces = fresh.power2Pieces;
        map->power3Pieces = fresh.power3Pieces;
        repair.resetLevels.push_back(map->level);
    }
    return repair;
}

}  // namespace orchard::game
