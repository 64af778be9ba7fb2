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
    /// (not JSON, not an object, or a value that is not an integer in int range)
    /// gives the defaults and one log line, and stays on disk until the next
    /// setInt replaces it. The folder of `file` must exist for setInt to succeed.
    explicit Preferences(std::filesystem::path file);

    /// The stored value of `key`, or `defaultValue` when none is stored.
    int getInt(const std::string& key, int defaultValue) const;

    /// Stores `value` under `key` and rewrites the file. A failing write is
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
    std::filesystem::path file_;
    std::map<std::string, int> values_;
};

}  // namespace orchard::platform
