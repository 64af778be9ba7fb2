/*
 * Declares the advertising keys with the checks their text must pass, then copies the values
 * present into an AdSettings. Both halves share the conversion from seconds text to milliseconds,
 * so a duration is judged and stored with the same rounding. A key with no value leaves its
 * member's default in place.
 */
#include "platform/ads/AdSettings.h"
#include "platform/CharConv.h"

#include <charconv>

namespace orchard::platform::ads {
namespace {

/// A value the key's check accepted as seconds.
std::chrono::milliseconds milliseconds(const std::string& seconds) {
    // The product is truncated, not rounded: "1.5" gives 1500 ms, and anything under a thousandth
    // of a second gives 0. Text that does not parse would leave the initial 0.
    double value = 0;
    decimalFromChars(seconds.data(), seconds.data() + seconds.size(), value);
    return std::chrono::milliseconds(static_cast<long long>(value * 1000.0));
}

}  // namespace

std::vector<SettingKey> adSettingKeys() {
    // Runs the very parser that adSettingsFrom uses, so text passing this check yields a value
    // there.
    const auto fillText = [](std::string_view value) { return parseAdFill(value).has_value(); };
    const auto notEmpty = [](std::string_view value) { return !value.empty(); };
    // curl reads a timeout of 0 as no bound at all.
    const auto fetchSeconds = [](std::string_view value) {
        // The comparison is made after truncation: "1" gives 1000 ms and passes, while "0.9999"
        // gives 999 ms and is refused.
        return isSeconds(value) && milliseconds(std::string(value)) >= std::chrono::seconds(1);
    };
    return {
        {"removeAds", "a whole number", isWholeNumber},
        {"bannerID1", "text", isAnyText},
        {"bannerID2", "text", isAnyText},
        {"interstitialID", "text", isAnyText},
        {"videoID", "text", isAnyText},
        {"adInventory", "the path or http(s) URL of an inventory manifest", notEmpty},
        {"adFetchTimeout", "seconds from 1 to 3600", fetchSeconds},
        {"adLoadDelay", "seconds from 0 to 3600", isSeconds},
        {"adFill", "always, never, every N or fail MESSAGE", fillText},
        {"adInterstitialSpacing", "seconds from 0 to 3600", isSeconds},
    };
}

AdSettings adSettingsFrom(const Settings& settings, const std::filesystem::path& bundledInventory) {
    AdSettings ads;
    // Set first, so that adInventory can replace it further down.
    ads.network.inventory = bundledInventory.string();
    if (auto value = settings.value("removeAds"))
        std::from_chars(value->data(), value->data() + value->size(), ads.removeAds);
    if (auto value = settings.value("bannerID1")) ads.bannerUnit1 = *value;
    if (auto value = settings.value("bannerID2")) ads.bannerUnit2 = *value;
    if (auto value = settings.value("interstitialID")) ads.interstitialUnit = *value;
    if (auto value = settings.value("videoID")) ads.videoUnit = *value;
    if (auto value = settings.value("adInventory")) ads.network.inventory = *value;
    if (auto value = settings.value("adLoadDelay")) ads.network.loadDelay = milliseconds(*value);
    if (auto value = settings.value("adFetchTimeout")) ads.network.fetchTimeout = milliseconds(*value);
    // Dereferenced without a test: only text that the fillText check accepts may get this far.
    if (auto value = settings.value("adFill")) ads.network.fill = *parseAdFill(*value);
    if (auto value = settings.value("adInterstitialSpacing"))
        ads.network.interstitialSpacing = static_cast<float>(milliseconds(*value).count()) / 1000.0f;
    return ads;
}

}  // namespace orchard::platform::ads
