#pragma once
// Whether two level lists hold the same values, record for record: what the two
// level list readers must agree on.

#include <cstddef>
#include <cstring>

#include "game/levels/LevelRecord.h"

namespace orchard::fuzz {

inline bool sameRecord(const game::LevelRecord& a, const game::LevelRecord& b) {
    // timeLimit bit for bit: a NaN must read back as the same NaN.
    return a.level == b.level && a.targetScore == b.targetScore &&
           std::memcmp(&a.timeLimit, &b.timeLimit, sizeof a.timeLimit) == 0 && *a.fruitKinds == *b.fruitKinds &&
           a.frozenPieces == b.frozenPieces && a.power1Pieces == b.power1Pieces && a.power2Pieces == b.power2Pieces &&
           a.power3Pieces == b.power3Pieces && a.stars == b.stars && a.locked == b.locked && a.highScore == b.highScore;
}

inline bool sameList(const game::LevelList& a, const game::LevelList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i] || !b[i] || !a[i]->fruitKinds || !b[i]->fruitKinds || !sameRecord(*a[i], *b[i])) return false;
    }
    return true;
}

}  // namespace orchard::fuzz
