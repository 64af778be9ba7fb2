#pragma once
// Our own ads: a JSON manifest naming the creatives and the formats each one
// may fill. Read by the network's worker for every request, so an operator can
// change the inventory while the game runs.
//
//     {"creatives": [
//       {"id": "levels", "formats": ["interstitial", "video"], "image": "ad_levels"},
//       {"id": "rate_us_banner", "formats": ["banner"], "image": "ad_banner_rate_us"}]}

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orchard::platform::ads {

enum class AdFormat { Banner, Interstitial, RewardedVideo };

/// One ad of the inventory. `image` is the name of the sprite it shows.
struct Creative {
    std::string id;
    std::string image;
    bool banner = false;
    bool interstitial = false;
    bool video = false;

    bool fits(AdFormat format) const;
};

/// A manifest read, or why it could not be.
struct InventoryRead {
    std::vector<Creative> creatives;
    /// Empty on success; otherwise one line naming the source and the fault.
    std::string error;
};

/// Largest manifest accepted, in bytes.
inline constexpr std::size_t kMaxManifestBytes = 64 * 1024;
/// Most creatives one manifest may list.
inline constexpr std::size_t kMaxCreatives = 64;

/// Parses manifest text; `source` names it in errors. Formats are "banner",
/// "interstitial" and "video"; ids and images are 1 to 64 characters of
/// letters, digits and '_' (so an image is a plain sprite name, never a path).
InventoryRead parseInventory(std::string_view text, const std::string& source);

/// Reads and parses the manifest file `file` (at most kMaxManifestBytes).
InventoryRead readInventoryFile(const std::filesystem::path& file);

}  // namespace orchard::platform::ads
