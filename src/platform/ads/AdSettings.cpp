#include "platform/ads/AdSettings.h"

#include <charconv>

namespace orchard::platform::ads {

std::vector<SettingKey> adSettingKeys() {
    const auto fillText = [](std::string_view value) { return parseAdFill(value).has_value(); };
    const auto notEmpty = [](std::string_view value) { return !value.empty(); };
    return {
        {"removeAds", "a whole number", isWholeNumber},
        {"bannerID1", "text", isAnyText},
        {"bannerID2", "text", isAnyText},
        {"interstitialID", "text", isAnyText},
        {"videoID", "text", isAnyText},
        {"adInventory", "the path of an inventory manifest", notEmpty},
        {"adLoadDelay", "seconds from 0 to 3600", isSeconds},
        {"adFill", "always, never, every N or fail MESSAGE", fillText},
    };
}

AdSettings adSettingsFrom(const Settings& settings, const std::filesystem::path& bundledInventory) {
    AdSettings ads;
    ads.network.inventory = bundledInventory;
    if (auto value = settings.value("removeAds")) std::from_chars(value->data(), value->data() + value->size(), ads.removeAds);
    if (auto value = settings.value("bannerID1")) ads.bannerID1 = *value;
    if (auto value = settings.value("bannerID2")) ads.bannerID2 = *value;
    if (auto value = settings.value("interstitialID")) ads.interstitialID = *value;
    if (auto value = settings.value("videoID")) ads.videoID = *value;
    if (auto value = settings.value("adInventory")) ads.network.inventory = *value;
    if (auto value = settings.value("adLoadDelay")) {
        double seconds = 0;
        std::from_chars(value->data(), value->data() + value->size(), seconds);
        ads.network.loadDelay = std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0));
    }
    if (auto value = settings.value("adFill")) ads.network.fill = *parseAdFill(*value);
    return ads;
}

}  // namespace orchard::platform::ads
