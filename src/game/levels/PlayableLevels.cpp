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
        if (map->Level != static_cast<std::int32_t>(i + 1))
            return place + " carries level " + std::to_string(map->Level);
        if (!isPlayable(*map) && map->Level > kLevelCount)
            return "level " + std::to_string(map->Level) + " cannot be played and has no default";
        anyUnlocked = anyUnlocked || !map->Locked;
    }
    if (!anyUnlocked) return "every level is locked";
    return {};
}

}  // namespace

bool isPlayable(const LevelRecord& map) {
    if (!map.Fruits) return false;
    const bool kindsKnown = std::all_of(map.Fruits->begin(), map.Fruits->end(),
                                        [](std::int32_t kind) { return kind >= 1 && kind <= kFruitKinds; });
    return kindsKnown && std::isfinite(map.LimitTime) && map.LimitTime > 0.0f && isPieceCount(map.Freeze) &&
           isPieceCount(map.Power1) && isPieceCount(map.Power2) && isPieceCount(map.Power3);
}

LevelListRepair repairLevelList(LevelList& maps) {
    LevelListRepair repair;
    repair.problem = listProblem(maps);
    if (!repair.problem.empty()) return repair;
    repair.usable = true;

    const LevelList defaults = buildDefaultLevels();
    for (const std::shared_ptr<LevelRecord>& map : maps) {
        if (isPlayable(*map)) continue;
        const LevelRecord& fresh = *defaults[static_cast<std::size_t>(map->Level - 1)];
        map->TargetScore = fresh.TargetScore;
        map->LimitTime = fresh.LimitTime;
        map->Fruits = std::make_shared<FruitSet>(*fresh.Fruits);
        map->Freeze = fresh.Freeze;
        map->Power1 = fresh.Power1;
        map->Power2 = fresh.Power2;
        map->Power3 = fresh.Power3;
        repair.resetLevels.push_back(map->Level);
    }
    return repair;
}

}  // namespace orchard::game
