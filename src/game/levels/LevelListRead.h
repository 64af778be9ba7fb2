#pragma once
// Reading the level list file at the level map's start so that the game always
// goes on with a list it can play. A file that cannot be read is kept as a copy
// beside it and replaced by its last good copy, or by the default list; a
// record the board cannot play gets its play values from the default table and
// the other records keep the player's progress.

#include <string>

#include "game/levels/LevelRecord.h"

namespace orchard::game {

struct LevelListRead {
    /// The list to play with: never empty, levels 1, 2, 3 ... in order.
    LevelList levels;
    /// A short message for the player when the file had to be repaired or
    /// replaced, or could not be written; empty when all went well.
    std::string notice;
};

/// Reads the level list file at `path` (normally present: the caller writes
/// the default list first when it is missing).
/// - Readable and usable (see repairLevelList): its list. When records had to
///   be repaired, the file as it was is kept as a copy (keepDamagedCopy) and
///   the repaired list is written in its place.
/// - Unreadable or not usable: the list of its last good copy
///   (platform::previousCopyOf, kept by every LevelFile::save), or the default
///   list when that copy is missing or unusable too. The damaged file is kept
///   as a copy (the same damage met again is not copied again) and that list
///   written in its place; when no copy can be made the file is left as it is
///   and the list is only used in memory.
/// - Missing: the default list (the caller could not write it).
/// Every problem is written to the application log. Never throws for a file
/// problem; a failing write leaves the list in memory and says so in `notice`.
LevelListRead readLevelList(const std::string& path);

}  // namespace orchard::game
