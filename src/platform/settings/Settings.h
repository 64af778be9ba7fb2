#pragma once
// The game's settings: a plain text file of "key = value" lines (blank lines
// and lines starting with '#' are skipped), each key overridable by the
// environment variable ORCHARD_<key>. Services declare the keys they read;
// nothing has a built-in secret. See docs/settings.md.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orchard::platform {

/// One key a service reads, with what it accepts.
struct SettingKey {
    std::string name;
    /// Words for the accepted form, for problem lines ("a whole number").
    std::string expected;
    /// True when `value` is acceptable.
    std::function<bool(std::string_view value)> accepts;
};

/// Looks up an environment variable; none when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
/// The process environment.
std::optional<std::string> processEnvironment(const std::string& name);

/// One line of a settings file, as the reader sees it: blanks, tabs and CRs
/// around key and value dropped. Everything that judges a settings file (the
/// reader, the check for a readable password file) goes through this one
/// tokenizer, so no line is read one way and checked another.
struct SettingsLine {
    /// Counted from 1.
    std::size_t number = 0;
    /// False for a line without '='; then `key` holds the whole trimmed line.
    bool hasEquals = false;
    std::string_view key;
    std::string_view value;
};

/// Calls `visit` for every line of `text` that is neither blank nor a comment
/// (first character '#' after trimming), in order.
void forEachSettingsLine(std::string_view text, const std::function<void(const SettingsLine&)>& visit);

/// The text of a settings file, or none when it cannot be opened.
/// @throws SettingsFileError when it cannot be read or is larger than 1 MiB.
std::optional<std::string> readSettingsText(const std::filesystem::path& file);

/// The settings file when none is named: $XDG_CONFIG_HOME/orchard/settings.conf,
/// else $HOME/.config/orchard/settings.conf; empty when neither variable is set.
std::filesystem::path defaultSettingsFile(const EnvironmentLookup& environment);

/// A settings file that was named explicitly cannot be read.
class SettingsFileError : public std::runtime_error {
public:
    explicit SettingsFileError(const std::string& message) : std::runtime_error(message) {}
};

class Settings {
public:
    /// Reads `file` (a missing file is silent unless `required`), then the
    /// environment overrides. An unknown key, a malformed line or a value a
    /// key does not accept is skipped and noted as one problem line naming
    /// the file (or variable) and the key, never the value (it may be secret).
    /// @throws SettingsFileError when `required` and `file` cannot be read,
    ///         or when it is larger than 1 MiB.
    static Settings load(const std::filesystem::path& file, bool required, std::span<const SettingKey> keys,
                         const EnvironmentLookup& environment);

    /// The value of `key`, or none when neither the file nor the environment sets it.
    std::optional<std::string> value(std::string_view key) const;
    /// Problems met while loading, one line each, in the order met.
    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::map<std::string, std::string, std::less<>> values_;
    std::vector<std::string> problems_;
};

/// Accepts a whole number in int range.
bool isWholeNumber(std::string_view value);
/// Accepts a decimal number of seconds from 0 to 3600.
bool isSeconds(std::string_view value);
/// Accepts anything.
bool isAnyText(std::string_view value);

}  // namespace orchard::platform
