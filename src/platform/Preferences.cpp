/*
 * Keeps integers in a map that the constructor loads from a JSON file and that change writes back
 * whole, also on behalf of setInt. One check, parseValues, judges the file at loading, the
 * previous copy at restoring and the old content before a save, so all three agree on what counts
 * as good. A file that fails it goes to setAsideDamaged, which must copy it before anything is
 * written in its place; if no copy can be made, writable_ stops saving for the life of the object.
 */
#include "platform/Preferences.h"

#include "platform/AtomicFile.h"
#include "platform/DamagedFileCopy.h"
#include "platform/Log.h"
#include "platform/PreviousCopy.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>
#include <variant>

namespace orchard::platform {
namespace {

using Values = std::map<std::string, int>;

std::optional<int> asInt(const nlohmann::json& value) {
    constexpr auto kLowest = std::numeric_limits<int>::min();
    constexpr auto kHighest = std::numeric_limits<int>::max();
    // The unsigned test comes first because nlohmann's is_number_integer is also true for unsigned
    // numbers, and 18446744073709551615 read as int64_t would turn into -1. Here 2147483648
    // exceeds the int maximum and gives none; 3.0 is a float and passes neither test.
    if (value.is_number_unsigned()) {
        auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(kHighest)) return static_cast<int>(n);
    } else if (value.is_number_integer()) {
        auto n = value.get<std::int64_t>();
        if (n >= kLowest && n <= kHighest) return static_cast<int>(n);
    }
    return std::nullopt;
}

// Returns the values, or the reason the text is not a valid preferences file.
// All or nothing: a half-trusted file could pair a good "Sound" with a bad "Coins".
std::variant<Values, std::string> parseValues(const std::string& text) {
    auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return std::string("not valid JSON");
    if (!json.is_object()) return std::string("not a JSON object");
    Values values;
    for (const auto& [key, value] : json.items()) {
        auto n = asInt(value);
        if (!n) return "value of \"" + key + "\" is not an integer in range";
        values[key] = *n;
    }
    return values;
}

}  // namespace

std::filesystem::path preferencesFile(const std::filesystem::path& dataFolder) {
    return dataFolder / "preferences.json";
}

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    auto status = std::filesystem::status(file_, ec);
    // Any other failed status, or a folder at this path, is no regular file and so is set aside
    // below instead of passing for a first run.
    if (status.type() == std::filesystem::file_type::not_found) return;

    std::ifstream in(file_, std::ios::binary);
    if (!std::filesystem::is_regular_file(status) || !in) {
        setAsideDamaged("cannot read " + file_.string());
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = parseValues(text.str());
    if (auto* reason = std::get_if<std::string>(&parsed)) {
        setAsideDamaged("damaged file " + file_.string() + " (" + *reason + ")");
        return;
    }
    values_ = std::get<Values>(std::move(parsed));
}

void Preferences::setAsideDamaged(const std::string& problem) {
    const std::filesystem::path previous = previousCopyOf(file_);
    const std::optional<std::string> previousText = readWholeFile(previous);
    // A missing copy reads as empty, which is no preferences file either.
    auto parsed = parseValues(previousText.value_or(""));
    Values* good = std::get_if<Values>(&parsed);
    try {
        const std::filesystem::path copy = keepDamagedCopy(file_);
        if (good == nullptr) {
            logWarning("Preferences: " + problem + ", kept as " + copy.string() + "; using defaults");
            notice_ = "Saved coins and sound could not be read; starting anew, a copy is kept";
            return;
        }
        // Taken over before the write, so that a failed restore still leaves the good values for
        // this run.
        values_ = std::move(*good);
        try {
            // The dereference holds because good is set only when the text parsed, and the empty
            // text of a missing copy does not.
            writeFileAtomically(file_, *previousText);
            logWarning("Preferences: " + problem + ", kept as " + copy.string() + "; restored " + previous.string());
        } catch (const std::system_error& error) {
            logWarning("Preferences: " + problem + ", kept as " + copy.string() + "; using " + previous.string() +
                       ", which cannot be restored (" + error.what() + ")");
        }
        notice_ = kRestoredNotice;
    } catch (const std::filesystem::filesystem_error& error) {
        logWarning("Preferences: " + problem + "; no copy could be kept (" + error.what() +
                   "), so it is not written over; using " + (good != nullptr ? previous.string() : "defaults"));
        // The copy failed before the move above, so good still holds its values.
        if (good != nullptr) values_ = std::move(*good);
        notice_ = "Saved coins and sound could not be read; nothing is saved this time";
        writable_ = false;
    }
}

int Preferences::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Preferences::setInt(const std::string& key, int value) { change({{key, value}}); }

bool Preferences::change(const std::map<std::string, std::optional<int>>& changes) {
    for (const auto& [key, value] : changes) {
        if (value) {
            values_[key] = *value;
        } else {
            values_.erase(key);
        }
    }
    // The map is already changed here, so getInt gives the new values although the file is left
    // alone.
    if (!writable_) return false;
    try {
        // A damaged file that could not be replaced at restoring is turned down by this check, so
        // it does not push out the good previous copy.
        writeKeepingPrevious(file_, nlohmann::json(values_).dump(2) + "\n", [](std::string_view held) {
            return std::holds_alternative<Values>(parseValues(std::string(held)));
        });
        return true;
    } catch (const std::system_error& e) {
        logWarning(std::string("Preferences: cannot save: ") + e.what());
        return false;
    }
}

}  // namespace orchard::platform
