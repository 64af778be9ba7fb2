/*
 * Turns manifest text, from memory or from a file, into a list of creatives, checking each field
 * before it is kept. The file reader only bounds and loads the bytes, then hands them to the same
 * parser. One faulty entry refuses the whole manifest: the caller gets an error and no creatives,
 * never a partial list.
 */
#include "platform/ads/HouseInventory.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace orchard::platform::ads {
namespace {

// Compares against ASCII ranges rather than using the locale's idea of a letter, so accented
// letters are refused.
bool plainName(const std::string& text) {
    if (text.empty() || text.size() > 64) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

bool plainUrl(const std::string& text) {
    if (text.empty() || text.size() > kMaxImageUrlLength) return false;
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
    // refused as control characters. As it stands they pass, and only controls, space and DEL
    // fail.
    for (char c : text)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

InventoryRead failure(const std::string& source, const std::string& what) {
    return InventoryRead{{}, source + ": " + what};
}

}  // namespace

bool Creative::fits(AdFormat format) const {
    switch (format) {
    case AdFormat::Banner:
        return banner;
    case AdFormat::Interstitial:
        return interstitial;
    case AdFormat::RewardedVideo:
        return video;
    }
    // Reached only by a value outside the enumeration, which fits nothing.
    return false;
}

InventoryRead parseInventory(std::string_view text, const std::string& source) {
    // Checked before parsing, so the parser's work is bounded too.
    if (text.size() > kMaxManifestBytes)
        return failure(source, "manifest larger than " + std::to_string(kMaxManifestBytes) + " bytes");
    // The false turns exceptions off: bad JSON comes back as a discarded value, tested next.
    const nlohmann::json manifest = nlohmann::json::parse(text, nullptr, false);
    if (manifest.is_discarded()) return failure(source, "manifest is not JSON");
    // The order counts: contains() and the lookup are meaningful only once the value is known to
    // be an object.
    if (!manifest.is_object() || !manifest.contains("creatives") || !manifest["creatives"].is_array())
        return failure(source, "manifest needs an array \"creatives\"");
    const nlohmann::json& list = manifest["creatives"];
    if (list.size() > kMaxCreatives)
        return failure(source, "more than " + std::to_string(kMaxCreatives) + " creatives");
    InventoryRead read;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        // Counts from 0, so the first entry is reported as "creative 0".
        const std::string where = "creative " + std::to_string(i);
        if (!entry.is_object()) return failure(source, where + " is not an object");
        Creative creative;
        // The assignment inside the condition stores the id and checks it in one go; the type test
        // before it keeps get() from throwing.
        if (!entry.contains("id") || !entry["id"].is_string() ||
            !plainName(creative.id = entry["id"].get<std::string>()))
            return failure(source, where + ": \"id\" must be a plain name");
        // Equal answers mean both keys are there or neither is, and both cases are refused.
        if (entry.contains("image") == entry.contains("imageUrl"))
            return failure(source, where + ": needs exactly one of \"image\" and \"imageUrl\"");
        if (entry.contains("image") &&
            (!entry["image"].is_string() || !plainName(creative.image = entry["image"].get<std::string>())))
            return failure(source, where + ": \"image\" must be a plain sprite name");
        if (entry.contains("imageUrl") &&
            (!entry["imageUrl"].is_string() || !plainUrl(creative.imageUrl = entry["imageUrl"].get<std::string>())))
            return failure(source, where + ": \"imageUrl\" must be a URL of at most " +
                                       std::to_string(kMaxImageUrlLength) + " characters without spaces");
        if (!entry.contains("formats") || !entry["formats"].is_array() || entry["formats"].empty())
            return failure(source, where + ": \"formats\" must be a non-empty array");
        for (const nlohmann::json& format : entry["formats"]) {
            // An entry that is not a string becomes an empty name, matches no format and ends in
            // the error below, where dump() shows it as written. A format listed twice just sets
            // its flag again.
            const std::string name = format.is_string() ? format.get<std::string>() : std::string();
            if (name == "banner")
                creative.banner = true;
            else if (name == "interstitial")
                creative.interstitial = true;
            else if (name == "video")
                creative.video = true;
            else
                return failure(source, where + ": unknown format " + format.dump());
        }
        read.creatives.push_back(std::move(creative));
    }
    return read;
}

InventoryRead readInventoryFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return failure(file.string(), "cannot open the manifest");
    std::string text;
    // One byte more than allowed, so that an oversized file shows itself: 65536 bytes pass, while
    // a longer file yields 65537 and parseInventory refuses it by size.
    text.resize(kMaxManifestBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read with the fail bit set. That is the usual case,
    // so the count is taken as the length and only bad() is treated as a fault.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return failure(file.string(), "cannot read the manifest");
    return parseInventory(text, file.string());
}

}  // namespace orchard::platform::ads
