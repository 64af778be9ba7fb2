#pragma once
// Writing the level list to the level list file and reading it back.

#include <memory>
#include <string>

#include "game/levels/LevelRecord.h"

namespace orchard::game {

/// Lives for one call: set `path` (and `records` to save), then save, load or update.
class LevelFile {
public:
    /// The records save writes. Starts empty; callers that save put their list here.
    LevelList records;
    /// Full path of the level list file. Starts empty; set before every use.
    std::string path;

    /// Replaces the file at `path` with `records`. The new content goes to a
    /// temporary file that is flushed and renamed over the old one, so a crash or
    /// a full disk leaves either the old file or the new one, never a mix. The
    /// old file, when the game can play from it as it is, is first kept as
    /// "PATH.previous" (platform::writeKeepingPrevious). The folder must exist.
    /// @throws std::system_error when writing fails; std::invalid_argument when a
    ///         record or its fruitKinds is null.
    void save();

    /// Reads the file at `path` and returns its list; `records` is left alone.
    /// @throws std::system_error when the file cannot be read; nrbf::NrbfError when
    ///         it is damaged or cut short; nrbf::LevelListTypeError when its root is
    ///         not a list of level records.
    LevelList load() const;

    /// Puts `record` itself (not a copy) in the place of the first record with its
    /// level, then saves. With no such record the list is saved unchanged.
    /// @throws std::invalid_argument when `record` is null; otherwise as save.
    void update(std::shared_ptr<LevelRecord> record);
};

}  // namespace orchard::game
