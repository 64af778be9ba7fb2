/*
 * Builds a map of settings in two passes: the lines of the file first, then one environment
 * variable per declared key, whose value replaces the file's. Both passes put a value through the
 * key's own check before storing it, so a refused value adds a problem line and leaves whatever
 * was stored before. Lookups afterwards read the map alone, without going back to the file or the
 * environment.
 */
#include "platform/settings/Settings.h"
#include "platform/CharConv.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>

namespace orchard::platform {
namespace {

constexpr std::size_t kMaxSettingsBytes = 1024 * 1024;

std::string_view trim(std::string_view text) {
    // Newline is absent because lines are already cut at it; CR is there for files with CRLF line
    // ends.
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// The pointer leads into the caller's span, so it is good only as long as those keys live. With
// duplicate names the first one is found.
const SettingKey* findKey(std::span<const SettingKey> keys, std::string_view name) {
    const auto found = std::find_if(keys.begin(), keys.end(), [&](const SettingKey& key) { return key.name == name; });
    return found != keys.end() ? &*found : nullptr;
}

}  // namespace

std::optional<std::string> processEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // A variable set to nothing yields an empty string, not none, so it still counts as an
    // override in load.
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::filesystem::path defaultSettingsFile(const EnvironmentLookup& environment) {
    const std::optional<std::string> config = environment("XDG_CONFIG_HOME");
    // An empty variable is passed over like an unset one: with XDG_CONFIG_HOME empty and
    // HOME=/home/a the result is /home/a/.config/orchard/settings.conf.
    if (config && !config->empty()) return std::filesystem::path(*config) / "orchard" / "settings.conf";
    const std::optional<std::string> home = environment("HOME");
    if (home && !home->empty()) return std::filesystem::path(*home) / ".config" / "orchard" / "settings.conf";
    return {};
}

// The key and value handed to the visitor are views into the text; a visitor that keeps them past
// the text's life must copy them.
void forEachSettingsLine(std::string_view text, const std::function<void(const SettingsLine&)>& visit) {
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = trim(text.substr(0, end));
        // Steps over the newline too, clamped for a last line without one: for "a=1" end is 3, and
        // min(4, 3) removes just the 3 characters there are.
        text.remove_prefix(std::min(end + 1, text.size()));
        // Counted before the skip below, so blank and comment lines keep the numbers in step with
        // an editor's.
        ++number;
        if (line.empty() || line.front() == '#') continue;
        SettingsLine entry;
        entry.number = number;
        // The first '=' splits the line, so "a = b=c" gives key "a" and value "b=c".
        const std::size_t equals = line.find('=');
        entry.hasEquals = equals != std::string_view::npos;
        entry.key = entry.hasEquals ? trim(line.substr(0, equals)) : line;
        if (entry.hasEquals) entry.value = trim(line.substr(equals + 1));
        visit(entry);
    }
}

std::optional<std::string> readSettingsText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // One byte more than the limit, so that a file of exactly 1 MiB can be told from a larger one
    // without reading the rest.
    std::string text(kMaxSettingsBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the fail and end-of-file bits, which is normal here;
    // gcount gives the real length, and only the bad bit below means a read error.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) throw SettingsFileError(file.string() + ": cannot read the settings file");
    if (text.size() > kMaxSettingsBytes)
        throw SettingsFileError(file.string() + ": larger than 1 MiB, not a settings file");
    return text;
}

Settings Settings::load(const std::filesystem::path& file, bool required, std::span<const SettingKey> keys,
                        const EnvironmentLookup& environment) {
    Settings settings;
    const std::string fileName = file.string();
    const std::optional<std::string> text = readSettingsText(file);
    if (!text) {
        if (required) throw SettingsFileError(fileName + ": cannot open the settings file");
    } else {
        forEachSettingsLine(*text, [&](const SettingsLine& line) {
            const std::string where = fileName + ":" + std::to_string(line.number);
            if (!line.hasEquals) {
                // The line's text stays out of the message, since without '=' there is no telling
                // a key from a secret.
                settings.problems_.push_back(where + ": expected \"key = value\"");
                return;
            }
            const SettingKey* key = findKey(keys, line.key);
            if (key == nullptr) {
                settings.problems_.push_back(where + ": unknown key " + std::string(line.key));
            } else if (!key->accepts(line.value)) {
                settings.problems_.push_back(where + ": " + key->name + " must be " + key->expected);
            } else {
                // A key given twice keeps its last accepted value; a refused later line leaves the
                // earlier one in force.
                settings.values_[key->name] = std::string(line.value);
            }
        });
    }
    for (const SettingKey& key : keys) {
        const std::string variable = "ORCHARD_" + key.name;
        const std::optional<std::string> value = environment(variable);
        if (!value) continue;
        if (!key.accepts(*value)) {
            settings.problems_.push_back("environment " + variable + ": " + key.name + " must be " + key.expected);
            continue;
        }
        settings.values_[key.name] = *value;
    }
    return settings;
}

std::optional<std::string> Settings::value(std::string_view key) const {
    // The map's transparent comparator lets find take the view without building a string.
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

bool isWholeNumber(std::string_view value) {
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // Parsing stops at the first character that does not fit, so "12abc" succeeds with end short
    // of the value's end; the last comparison refuses it. Too large a number fails through error,
    // while "-5" passes.
    return !value.empty() && error == std::errc() && end == value.data() + value.size();
}

bool isSeconds(std::string_view value) {
    double seconds = 0;
    const auto [end, error] = decimalFromChars(value.data(), value.data() + value.size(), seconds);
    // Both bounds are inclusive, and a NaN would fail the comparisons too.
    return !value.empty() && error == std::errc() && end == value.data() + value.size() && seconds >= 0 &&
           seconds <= 3600;
}

bool isAnyText(std::string_view) { return true; }

}  // namespace orchard::platform
