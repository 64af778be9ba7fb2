#pragma once
// Which level records the board can play, and putting a list read from the
// level list file right record by record, so that one bad record does not cost
// the player the progress kept in the others.

#include <string>
#include <vector>

#include "game/levels/LevelRecord.h"

namespace orchard::game {

/// Fruit kinds the board has pictures for: kinds 1 to this.
inline constexpr int kFruitKinds = 8;
/// True when the board can play `record`: five kinds, each from 1 to kFruitKinds;
/// a finite, positive time limit; frozen and power counts from 0 to the board's cells
/// (a level cannot ask for more).
bool isPlayable(const LevelRecord& record);

/// What repairLevelList found.
struct LevelListRepair {
    /// The list can be used. When false nothing was changed and `problem` says why.
    bool usable = false;
    std::string problem;
    /// Levels whose play values were replaced from the default table.
    std::vector<int> resetLevels;
};

/// Checks a list read from the level list file. The list is usable when it
/// holds at least one record, no null record, levels 1, 2, 3 ... in list order,
/// at least one unlocked level, and every record the board cannot play has a
/// level of the default table. Each unplayable record then gets its target
/// score, time limit, kinds (an array of its own) and piece counts from the
/// default record of its level; its level, stars, lock and best score stay.
LevelListRepair repairLevelList(LevelList& records);

}  // namespace orchard::game
