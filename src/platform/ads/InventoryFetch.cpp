#include "platform/ads/InventoryFetch.h"

#include <memory>
#include <mutex>

#include <curl/curl.h>

namespace orchard::platform::ads {
namespace {

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

struct Body {
    std::string text;
    bool tooLarge = false;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* target) {
    auto& body = *static_cast<Body*>(target);
    const std::size_t bytes = size * count;
    if (body.text.size() + bytes > kMaxManifestBytes) {
        body.tooLarge = true;
        return 0;  // stops the transfer
    }
    body.text.append(data, bytes);
    return bytes;
}

InventoryRead failure(const std::string& url, const std::string& what) { return InventoryRead{{}, url + ": " + what}; }

}  // namespace

bool isInventoryUrl(const std::string& location) {
    return location.starts_with("http://") || location.starts_with("https://");
}

void prepareInventoryFetch() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

InventoryRead fetchInventory(const std::string& url, std::chrono::milliseconds timeout) {
    EasyHandle handle(curl_easy_init());
    if (!handle) return failure(url, "cannot start a transfer");
    Body body;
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
               curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxManifestBytes)) == CURLE_OK &&
               curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error) == CURLE_OK &&
               curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect) == CURLE_OK &&
               curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body) == CURLE_OK;
    if (!set) return failure(url, "cannot set up the transfer");
    const CURLcode result = curl_easy_perform(curl);
    if (body.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        return failure(url, "manifest larger than " + std::to_string(kMaxManifestBytes) + " bytes");
    if (result != CURLE_OK) return failure(url, error[0] != '\0' ? error : curl_easy_strerror(result));
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) return failure(url, "HTTP " + std::to_string(status));
    return parseInventory(body.text, url);
}

}  // namespace orchard::platform::ads
