#pragma once
// Whether two level lists hold the same values, record for record: what the two
// level list readers must agree on.

#include <cstddef>
#include <cstring>

#include "game/levels/LevelRecord.h"

namespace orchard::fuzz {

inline bool sameRecord(const game::LevelRecord& a, const game::LevelRecord& b) {
    // LimitTime bit for bit: a NaN must read back as the same NaN.
    return a.Level == b.Level && a.TargetScore == b.TargetScore &&
           std::memcmp(&a.LimitTime, &b.LimitTime, sizeof a.LimitTime) == 0 && *a.Fruits == *b.Fruits &&
           a.Freeze == b.Freeze && a.Power1 == b.Power1 && a.Power2 == b.Power2 && a.Power3 == b.Power3 &&
           a.Stars == b.Stars && a.Locked == b.Locked && a.HightScore == b.HightScore;
}

inline bool sameList(const game::LevelList& a, const game::LevelList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i] || !b[i] || !a[i]->Fruits || !b[i]->Fruits || !sameRecord(*a[i], *b[i])) return false;
    }
    return true;
}

}  // namespace orchard::fuzz
