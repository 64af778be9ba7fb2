#pragma once
// The player's progress over the level list: what a won level pays and
// records (the coins, the best score and the stars, never lowered) and the
// level it unlocks, and the level the level select starts.
//
// Works on any list of level records with the members of LevelRecord
// (`level`, `stars`, `locked`, `highScore`), held by pointer, so that the
// list that is saved is the one changed.

#include <algorithm>

namespace orchard::game::model {

/// The level after `level`; after the last of `levelCount` comes the first.
constexpr int nextLevel(int level, int levelCount) { return level >= levelCount ? 1 : level + 1; }

/// A best score after a win with `score`: it only ever rises.
constexpr int raisedBest(int best, int score) { return std::max(best, score); }

/// What the win of a level pays and records.
struct WinOutcome {
    /// Coins added to the balance: the level's score.
    int coins = 0;
    /// The level's best score after the win.
    int bestScore = 0;
    /// Stars of the win, 1 to 3.
    int stars = 0;
};

/// The win with `score` and `stars` of a level whose best score was `bestScore`.
constexpr WinOutcome winOutcome(int score, int bestScore, int stars) {
    return {score, raisedBest(bestScore, score), stars};
}

/// The level the level select starts: the level of the last unlocked record
/// in list order among levels 1 to `levelCount` (records held by pointer,
/// null ones skipped); 0 when none is unlocked.
template <class LevelList>
int highestUnlocked(const LevelList& levels, int levelCount) {
    int highest = 0;
    for (const auto& record : levels)
        if (record && !record->locked && record->level >= 1 && record->level <= levelCount) highest = record->level;
    return highest;
}

/// Records a win of `level` with `score` and `stars` in `levels` (a list in
/// level order): the record's best score and stars rise to them when they
/// are higher, and the record of the next level number is unlocked. Records
/// after that one are not looked at.
/// @returns whether the list held a record of `level`.
template <class LevelList>
bool recordWin(LevelList& levels, int level, int score, int stars) {
    bool found = false;
    for (auto& record : levels) {
        if (!record) continue;
        if (record->level == level) {
            record->highScore = raisedBest(record->highScore, score);
            record->stars = std::max(record->stars, stars);
            found = true;
        } else if (record->level == level + 1) {
            record->locked = false;
            break;
        }
    }
    return found;
}

}  // namespace orchard::game::model
