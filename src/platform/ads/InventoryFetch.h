#pragma once
// An inventory manifest served over HTTP(S), and the creatives' images it
// names, fetched with libcurl by the ad network's worker, so an operator can
// change the ads without a new build. Every way a fetch can fail becomes the
// reason of a failed load.

#include <chrono>
#include <string>

#include "platform/ads/FetchStop.h"
#include "platform/ads/HouseInventory.h"

namespace orchard::platform::ads {

/// True for "http://…" and "https://…".
bool isInventoryUrl(const std::string& location);

/// Sets libcurl up for the process. Call once from the main thread before any
/// thread fetches (AdNetwork does it); later calls do nothing.
void prepareInventoryFetch();

/// GETs `url` (http or https only; TLS certificates and host names verified;
/// no redirects) and parses the body as a manifest. Fails, with one line
/// naming the URL, on a connection or TLS error, an HTTP status of 400 or
/// more, no complete answer within `timeout`, a body larger than
/// kMaxManifestBytes (refused as soon as it passes the bound), a manifest
/// fault, or `stop` (which ends the wait at once, see FetchStop.h). Safe to
/// call from any thread after prepareInventoryFetch(); one fetch at a time
/// per `stop`.
InventoryRead fetchInventory(const std::string& url, std::chrono::milliseconds timeout, FetchStop& stop);

/// A downloaded image, or why there is none.
struct ImageFetch {
    std::string svg;
    /// Empty on success; otherwise one line naming the image's URL and the fault.
    std::string error;
};

/// Resolves `imageUrl` against `manifest` (a manifest URL, or a file, against
/// which only absolute URLs resolve), refuses every scheme but http and https
/// and plain http to any host but this machine (localhost, 127.x.x.x, ::1),
/// and GETs it as fetchInventory does, bounded by kMaxImageBytes (AdImage.h);
/// a body that imageFault() refuses fails too. Any thread after
/// prepareInventoryFetch().
ImageFetch fetchImage(const std::string& manifest, const std::string& imageUrl, std::chrono::milliseconds timeout,
                      FetchStop& stop);

}  // namespace orchard::platform::ads
