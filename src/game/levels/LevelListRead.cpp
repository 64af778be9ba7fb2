#include "game/levels/LevelListRead.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "game/levels/DefaultLevels.h"
#include "game/levels/LevelFile.h"
#include "game/levels/NrbfError.h"
#include "game/levels/PlayableLevels.h"
#include "platform/DamagedFileCopy.h"
#include "platform/Log.h"
#include "platform/PreviousCopy.h"

namespace orchard::game {

namespace {

// In the player's words; the log names the file and the fault.
constexpr const char* kFileReplaced = "Your saved levels were damaged: starting anew, a copy is kept";
constexpr const char* kFileLeft = "Your saved levels could not be read: playing from level 1";
constexpr const char* kRecordsReset = "Some saved levels were damaged and start anew";
constexpr const char* kNotSaved = "Your progress cannot be saved";
constexpr const char* kRestored = "Your saved game was damaged; the last good copy was restored";

/// Keeps a copy of the file at `path`, then writes `records` in its place.
/// @returns the notice for the player when something failed, else `done`.
std::string replaceKeepingCopy(const std::string& path, const LevelList& records, const char* done,
                               const char* noCopy) {
    try {
        const std::filesystem::path copy = platform::keepDamagedCopy(path);
        platform::logWarning("level list file kept as " + copy.string());
    } catch (const std::filesystem::filesystem_error& error) {
        platform::logWarning(std::string("level list file left in place: ") + error.what());
        return noCopy;
    }
    try {
        LevelFile file;
        file.path = path;
        file.records = records;
        file.save();
    } catch (const std::system_error& error) {
        platform::logWarning(std::string("level list file not written: ") + error.what());
        return kNotSaved;
    }
    return done;
}

/// The list of the last good copy of the file at `path`, repaired as the file's
/// own would be; none when that copy is missing or unusable too.
std::optional<LevelList> previousList(const std::string& path) {
    const std::string previous = platform::previousCopyOf(path).string();
    std::error_code error;
    if (!std::filesystem::exists(previous, error)) return std::nullopt;
    try {
        LevelFile file;
        file.path = previous;
        LevelList levels = file.load();
        if (!repairLevelList(levels).usable) return std::nullopt;
        return levels;
    } catch (const nrbf::NrbfError& damage) {
        platform::logWarning("last good copy of the level list file unreadable too: " + std::string(damage.what()));
    } catch (const std::system_error& failure) {
        platform::logWarning("last good copy of the level list file unreadable too: " + std::string(failure.what()));
    }
    return std::nullopt;
}

LevelListRead startAnew(const std::string& path, const std::string& problem) {
    platform::logWarning("level list file unreadable: " + problem);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        // Nothing to keep: the first start could not write the file.
        return {buildDefaultLevels(), kNotSaved};
    }
    if (std::optional<LevelList> restored = previousList(path)) {
        platform::logWarning("level list file restored from its last good copy");
        LevelListRead read{std::move(*restored), {}};
        read.notice = replaceKeepingCopy(path, read.levels, kRestored, kNotSaved);
        return read;
    }
    LevelListRead read{buildDefaultLevels(), {}};
    read.notice = replaceKeepingCopy(path, read.levels, kFileReplaced, kFileLeft);
    return read;
}

}  // namespace

LevelListRead readLevelList(const std::string& path) {
    LevelListRead read;
    try {
        LevelFile file;
        file.path = path;
        read.levels = file.load();
    } catch (const nrbf::NrbfError& error) {
        return startAnew(path, error.what());
    } catch (const std::system_error& error) {
        return startAnew(path, error.what());
    }

    const LevelListRepair repair = repairLevelList(read.levels);
    if (!repair.usable) return startAnew(path, repair.problem);
    if (!repair.resetLevels.empty()) {
        std::string levels;
        for (const int level : repair.resetLevels) levels += " " + std::to_string(level);
        platform::logWarning("level list file: reset the play values of level" + levels);
        // The records that were fine keep their progress, also when no copy can be kept.
        read.notice = replaceKeepingCopy(path, read.levels, kRecordsReset, kRecordsReset);
    }
    return read;
}

}  // namespace orchard::game
