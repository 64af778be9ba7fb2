/*
 * Vets a loaded level list in two passes. listProblem first looks for anything that rules out the
 * list as a whole, and only when it finds nothing does repairLevelList write to the records, so a
 * rejected list is left untouched. The second pass copies play values from freshly built defaults
 * into the records that isPlayable turns down.
 */
#include "game/levels/PlayableLevels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "game/levels/DefaultLevels.h"
#include "game/model/Grid.h"

namespace orchard::game {

namespace {

bool isPieceCount(std::int32_t count) { return count >= 0 && count <= model::kBoardCells; }

/// The reason the list as a whole cannot be used, or empty.
std::string listProblem(const LevelList& records) {
    if (records.empty()) return "the level list holds no level";
    bool anyUnlocked = false;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::shared_ptr<LevelRecord>& record = records[i];
        const std::string place = "record " + std::to_string(i + 1);
        if (!record) return place + " is missing";
        // Index 0 must carry level 1, index 1 level 2 and so on. This rules out gaps, duplicates
        // and levels below 1, so the repair can use level - 1 as an index.
        if (record->level != static_cast<std::int32_t>(i + 1))
            return place + " carries level " + std::to_string(record->level);
        // A playable record past kLevelCount is accepted; only one that would need a default
        // rejects the list.
        if (!isPlayable(*record) && record->level > kLevelCount)
            return "level " + std::to_string(record->level) + " cannot be played and has no default";
        anyUnlocked = anyUnlocked || !record->locked;
    }
    if (!anyUnlocked) return "every level is locked";
    return {};
}

}  // namespace

bool isPlayable(const LevelRecord& record) {
    if (!record.fruitKinds) return false;
    const bool kindsKnown = std::all_of(record.fruitKinds->begin(), record.fruitKinds->end(),
                                        [](std::int32_t kind) { return kind >= 1 && kind <= kFruitKinds; });
    // Positive infinity would pass the > 0 test, hence isfinite as well.
    return kindsKnown && std::isfinite(record.timeLimit) && record.timeLimit > 0.0f &&
           isPieceCount(record.frozenPieces) && isPieceCount(record.power1Pieces) &&
           isPieceCount(record.power2Pieces) && isPieceCount(record.power3Pieces);
}

LevelListRepair repairLevelList(LevelList& records) {
    LevelListRepair repair;
    repair.problem = listProblem(records);
    if (!repair.problem.empty()) return repair;
    repair.usable = true;

    const LevelList defaults = buildDefaultLevels();
    for (const std::shared_ptr<LevelRecord>& record : records) {
        if (isPlayable(*record)) continue;
        const LevelRecord& fresh = *defaults[static_cast<std::size_t>(record->level - 1)];
        record->targetScore = fresh.targetScore;
        record->timeLimit = fresh.timeLimit;
        // A new FruitSet keeps later changes to this record's kinds out of the default's set.
        record->fruitKinds = std::make_shared<FruitSet>(*fresh.fruitKinds);
        record->frozenPieces = fresh.frozenPieces;
        record->power1Pieces = fresh.power1Pieces;
        record->power2Pieces = fresh.power2Pieces;
        record->power3Pieces = fresh.power3Pieces;
        repair.resetLevels.push_back(record->level);
    }
    return repair;
}

}  // namespace orchard::game
