#pragma once
// An inventory manifest served over HTTP(S), fetched with libcurl by the ad
// network's worker, so an operator can change the ads without a new build.
// Every way the fetch can fail becomes the reason of a failed load.

#include <chrono>
#include <string>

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
/// kMaxManifestBytes (refused as soon as it passes the bound), or a manifest
/// fault. Safe to call from any thread after prepareInventoryFetch().
InventoryRead fetchInventory(const std::string& url, std::chrono::milliseconds timeout);

}  // namespace orchard::platform::ads
