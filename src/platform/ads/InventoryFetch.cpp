#include "platform/ads/InventoryFetch.h"

#include <memory>
#include <mutex>

#include <curl/curl.h>

#include "platform/ads/AdImage.h"

namespace orchard::platform::ads {
namespace {

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

struct UrlDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

struct Body {
    std::string text;
    std::size_t limit = 0;
    bool tooLarge = false;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* target) {
    auto& body = *static_cast<Body*>(target);
    const std::size_t bytes = size * count;
    if (body.text.size() + bytes > body.limit) {
        body.tooLarge = true;
        return 0;  // stops the transfer
    }
    body.text.append(data, bytes);
    return bytes;
}

/// The body of a GET, or the fault without the URL.
struct Download {
    std::string body;
    std::string error;
};

/// One bounded GET; `what` names the body in the size fault ("manifest", "image").
Download download(const std::string& url, std::chrono::milliseconds timeout, std::size_t limit,
                  const std::string& what) {
    EasyHandle handle(curl_easy_init());
    if (!handle) return {{}, "cannot start a transfer"};
    Body body;
    body.limit = limit;
    char error[CURL_ERROR_SIZE] = {};
    CURL* curl = handle.get();
    const long milliseconds = static_cast<long>(timeout.count());
    bool set = curl_easy_setopt(curl, CURLOPT_URL, url.c_str()) == CURLE_OK &&
               curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
               curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
               // No signals: this runs on a worker thread.
               curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
               curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, milliseconds) == CURLE_OK &&
               curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, milliseconds) == CURLE_OK &&
               curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit)) == CURLE_OK &&
               curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error) == CURLE_OK &&
               curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect) == CURLE_OK &&
               curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body) == CURLE_OK;
    if (!set) return {{}, "cannot set up the transfer"};
    const CURLcode result = curl_easy_perform(curl);
    if (body.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        return {{}, what + " larger than " + std::to_string(limit) + " bytes"};
    if (result != CURLE_OK) return {{}, error[0] != '\0' ? error : curl_easy_strerror(result)};
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) return {{}, "HTTP " + std::to_string(status)};
    return {std::move(body.text), {}};
}

/// `reference` made absolute against `manifest`; empty when it cannot be.
std::string resolve(const std::string& manifest, const std::string& reference) {
    UrlHandle url(curl_url());
    if (!url) return {};
    if (isInventoryUrl(manifest) && curl_url_set(url.get(), CURLUPART_URL, manifest.c_str(), 0) != CURLUE_OK) return {};
    // CURLU_NON_SUPPORT_SCHEME: an ftp: or file: reference resolves, so that
    // it is refused by name below rather than as a parse fault.
    if (curl_url_set(url.get(), CURLUPART_URL, reference.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return {};
    char* text = nullptr;
    if (curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) return {};
    std::string resolved(text);
    curl_free(text);
    return resolved;
}

}  // namespace

bool isInventoryUrl(const std::string& location) {
    return location.starts_with("http://") || location.starts_with("https://");
}

void prepareInventoryFetch() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

InventoryRead fetchInventory(const std::string& url, std::chrono::milliseconds timeout) {
    Download got = download(url, timeout, kMaxManifestBytes, "manifest");
    if (!got.error.empty()) return InventoryRead{{}, url + ": " + got.error};
    return parseInventory(got.body, url);
}

ImageFetch fetchImage(const std::string& manifest, const std::string& imageUrl, std::chrono::milliseconds timeout) {
    const std::string url = resolve(manifest, imageUrl);
    if (url.empty()) return {{}, imageUrl + ": not a URL that resolves against " + manifest};
    if (!isInventoryUrl(url)) return {{}, url + ": images are fetched over http or https only"};
    Download got = download(url, timeout, kMaxImageBytes, "image");
    if (!got.error.empty()) return {{}, url + ": " + got.error};
    if (!looksLikeSvg(got.body)) return {{}, url + ": image is not SVG"};
    return {std::move(got.body), {}};
}

}  // namespace orchard::platform::ads
