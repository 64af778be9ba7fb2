#pragma once
// Stored integer preferences ("Sound", "Coins"), kept in one small JSON file in
// the data folder so they outlive the run.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace orchard::platform {

/// The preferences file inside `dataFolder`: "preferences.json".
std::filesystem::path preferencesFile(const std::filesystem::path& dataFolder);

/// Integer values under short string keys, backed by a file holding one JSON
/// object of integers. Every setInt replaces the whole file atomically, so a
/// crash leaves either the old or the new file, never a mixture.
/// Not thread-safe; the game uses it from its one frame loop.
class Preferences {
public:
    /// Loads `file`. A missing file gives the defaults silently. A damaged file
    /// (not JSON, not an object, a value that is not an integer in int range,
    /// or a file that cannot be read) is copied beside itself as
    /// "FILE.damaged" (then ".damaged.2", ...; the same damage met again is not
    /// copied again), so what it held is never lost; then the last good copy
    /// (previousCopyOf, kept by every write) is restored in its place, or,
    /// when that copy is damaged or missing too, the defaults are used; either
    /// way with one warning in the log and a notice(). When no copy can be
    /// made, setInt leaves the file alone for the whole run. The folder of
    /// `file` must exist for setInt to succeed.
    explicit Preferences(std::filesystem::path file);

    /// The notice of a damaged file whose last good copy was restored.
    static constexpr const char* kRestoredNotice = "Your saved game was damaged; the last good copy was restored";

    /// For the player, when the file was damaged: what happened, in a
    /// sentence; none for a good or missing file.
    const std::optional<std::string>& notice() const { return notice_; }

    /// The stored value of `key`, or `defaultValue` when none is stored.
    int getInt(const std::string& key, int defaultValue) const;

    /// Stores `value` under `key` and rewrites the file, keeping what it held,
    /// when good, as its previous copy (unless a damaged
    /// file could not be copied, see above). A failing write is
    /// logged (one line) and not thrown: the value still holds for this run and
    /// reaches the disk with the next successful setInt.
    void setInt(const std::string& key, int value);

    /// Sets (a value) or removes (none) every key of `changes` and rewrites
    /// the file once, so that they reach the disk together or not at all.
    /// @returns whether the file was written; on failure the changes still
    /// hold for this run, as with setInt.
    bool change(const std::map<std::string, std::optional<int>>& changes);

    /// The file these preferences are kept in.
    const std::filesystem::path& file() const { return file_; }

private:
    /// Keeps a copy of the unusable file and sets notice_ (and writable_).
    void setAsideDamaged(const std::string& problem);

    std::filesystem::path file_;
    std::map<std::string, int> values_;
    std::optional<std::string> notice_;
    /// False while a damaged file without a copy stands in the file's place.
    bool writable_ = true;
};

}  // namespace orchard::platform
