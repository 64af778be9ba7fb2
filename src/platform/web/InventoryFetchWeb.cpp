// The browser build's inventory fetch: without libcurl (and without a worker
// thread to wait on a download), an inventory or an image on a server cannot
// be fetched; such a load fails with that reason. Inventory files packed with
// the assets load as on the desktop.
#include "platform/ads/InventoryFetch.h"

namespace orchard::platform::ads {
namespace {

constexpr const char* kUnavailable = ": fetching ads over http is not available in the browser version";

}  // namespace

bool isInventoryUrl(const std::string& location) {
    return location.starts_with("http://") || location.starts_with("https://");
}

void prepareInventoryFetch() {}

InventoryRead fetchInventory(const std::string& url, std::chrono::milliseconds, FetchStop&) {
    return InventoryRead{{}, url + kUnavailable};
}

ImageFetch fetchImage(const std::string&, const std::string& imageUrl, std::chrono::milliseconds, FetchStop&) {
    return {{}, imageUrl + kUnavailable};
}

}  // namespace orchard::platform::ads
