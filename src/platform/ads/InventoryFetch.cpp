/*
 * Downloads manifests and images with curl, blocking the calling thread until the transfer ends,
 * times out or is stopped through a FetchStop. Both public fetches go through download(), which
 * sets the limits and turns each outcome into a body or an error, and perform(), which drives the
 * transfer. Images first have their address resolved against the manifest and checked, and their
 * bytes checked afterwards. prepareInventoryFetch() does curl's global set-up and belongs before
 * the first fetch.
 */
#include "platform/ads/InventoryFetch.h"

#include <algorithm>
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

struct MultiDeleter {
    void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;

struct UrlDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// Shared between download() and the write callback: the text so far, its bound, and whether the
// bound was hit.
struct Body {
    std::string text;
    std::size_t limit = 0;
    bool tooLarge = false;
};

// curl may deliver a body in many pieces, so the limit is tested against the running total before
// each piece is added. It also covers replies that do not announce their length, which curl's own
// size option cannot refuse up front.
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

// curl calls this during a transfer, so a stop is noticed even while data keeps arriving and the
// loop in perform() is not waiting.
int stopWhenAsked(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const FetchStop*>(stop)->stopped() ? 1 : 0;  // non-zero aborts the transfer
}

/// Runs the transfer `curl` to its end, or until `stop` says so: a multi
/// handle of its own, so that stop() can wake its wait on the socket at once.
CURLcode perform(CURL* curl, FetchStop& stop) {
    MultiHandle multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), curl) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
    // Stays as it is when the loop ends because of stop().
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    {
        // Declared after the multi handle and in an inner scope, so the wake-up is unregistered
        // before the handle it points to is cleaned up.
        FetchStop::Waking waking(stop, [handle = multi.get()] { curl_multi_wakeup(handle); });
        int running = 1;
        // A stop() made before the wake-up was registered is caught here on the first pass. One
        // made between this test and the poll is not lost either, since curl remembers a wake-up
        // and the next poll returns at once.
        while (!stop.stopped()) {
            if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
                result = CURLE_FAILED_INIT;
                break;
            }
            if (running == 0) {
                int left = 0;
                const CURLMsg* message = curl_multi_info_read(multi.get(), &left);
                // No transfer running does not mean success: the transfer's own result is in its
                // message.
                result = message != nullptr && message->msg == CURLMSG_DONE ? message->data.result : CURLE_FAILED_INIT;
                break;
            }
            // Wakes for the socket, for curl's own timers, or for stop().
            if (curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr) != CURLM_OK) {
                result = CURLE_FAILED_INIT;
                break;
            }
        }
    }
    // The easy handle has to leave the multi handle before either is cleaned up; the caller still
    // reads the response code from it.
    curl_multi_remove_handle(multi.get(), curl);
    return result;
}

/// The body of a GET, or the fault without the URL.
struct Download {
    std::string body;
    std::string error;
};

/// One bounded GET; `what` names the body in the size fault ("manifest", "image").
Download download(const std::string& url, std::chrono::milliseconds timeout, std::size_t limit, const std::string& what,
                  FetchStop& stop) {
    EasyHandle handle(curl_easy_init());
    if (!handle) return {{}, "cannot start a transfer"};
    Body body;
    body.limit = limit;
    // Starts empty, so that an untouched buffer can be told from a message curl wrote.
    char error[CURL_ERROR_SIZE] = {};
    CURL* curl = handle.get();
    // The same figure bounds the connection and the transfer as a whole, so connecting uses up
    // part of the total.
    const long milliseconds = static_cast<long>(timeout.count());
    // The chain ends at the first option refused, and then nothing is sent. Redirects stay off, so
    // the address that fetchImage() checked is the one that is fetched.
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
               curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body) == CURLE_OK &&
               curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L) == CURLE_OK &&
               curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, stopWhenAsked) == CURLE_OK &&
               curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop) == CURLE_OK;
    if (!set) return {{}, "cannot set up the transfer"};
    const CURLcode result = perform(curl, stop);
    // Tested first, so a stop is reported as such whatever result the transfer ended with.
    if (stop.stopped()) return {{}, "fetch stopped"};
    // When collect() refuses data, curl reports a plain write error; the flag is what tells an
    // oversized body from other failures. The second code is for a length curl itself found too
    // large.
    if (body.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        return {{}, what + " larger than " + std::to_string(limit) + " bytes"};
    if (result != CURLE_OK) return {{}, error[0] != '\0' ? error : curl_easy_strerror(result)};
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // curl counts a completed exchange as a success even when the server answers with an error, so
    // the status needs its own test.
    if (status >= 400) return {{}, "HTTP " + std::to_string(status)};
    return {std::move(body.text), {}};
}

/// `reference` made absolute against `manifest`; empty when it cannot be.
std::string resolve(const std::string& manifest, const std::string& reference) {
    UrlHandle url(curl_url());
    if (!url) return {};
    // Setting a second URL on the same handle resolves it against the first: "img/a.png" with a
    // manifest at /ads/list.json becomes /ads/img/a.png. A manifest read from a file gives no
    // base, so only an absolute reference works then.
    if (isInventoryUrl(manifest) && curl_url_set(url.get(), CURLUPART_URL, manifest.c_str(), 0) != CURLUE_OK) return {};
    // CURLU_NON_SUPPORT_SCHEME: an ftp: or file: reference resolves, so that
    // it is refused by name below rather than as a parse fault.
    if (curl_url_set(url.get(), CURLUPART_URL, reference.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return {};
    char* text = nullptr;
    if (curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) return {};
    // Copied because curl allocated the text and it has to be released with curl_free.
    std::string resolved(text);
    curl_free(text);
    return resolved;
}

/// True when the host of `url` is this machine: localhost, 127.x.x.x or ::1.
bool onLoopback(const std::string& url) {
    UrlHandle parsed(curl_url());
    // An address that does not parse counts as remote, so fetchImage() refuses it over plain http.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
    char* text = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_HOST, &text, 0) != CURLUE_OK) return false;
    const std::string host(text);
    curl_free(text);
    // curl keeps the brackets around an IPv6 host.
    if (host == "localhost" || host == "[::1]") return true;
    // Four numbers, the first 127: a name such as 127.example.com is not loopback.
    if (!host.starts_with("127.") || std::count(host.begin(), host.end(), '.') != 3) return false;
    return std::all_of(host.begin(), host.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

}  // namespace

bool isInventoryUrl(const std::string& location) {
    // Case matters: a scheme written in capitals is not recognised.
    return location.starts_with("http://") || location.starts_with("https://");
}

void prepareInventoryFetch() {
    // Threads arriving together wait for the one set-up to finish, and later calls do nothing.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

InventoryRead fetchInventory(const std::string& url, std::chrono::milliseconds timeout, FetchStop& stop) {
    // The URL is put in front of the error here, because download() leaves it out.
    Download got = download(url, timeout, kMaxManifestBytes, "manifest", stop);
    if (!got.error.empty()) return InventoryRead{{}, url + ": " + got.error};
    return parseInventory(got.body, url);
}

ImageFetch fetchImage(const std::string& manifest, const std::string& imageUrl, std::chrono::milliseconds timeout,
                      FetchStop& stop) {
    const std::string url = resolve(manifest, imageUrl);
    if (url.empty()) return {{}, imageUrl + ": not a URL that resolves against " + manifest};
    // Runs on the resolved address, so a relative reference is judged by the scheme it takes from
    // the manifest.
    if (!isInventoryUrl(url)) return {{}, url + ": images are fetched over http or https only"};
    if (url.starts_with("http://") && !onLoopback(url))
        return {{}, url + ": images over plain http are fetched from this machine only; use https"};
    Download got = download(url, timeout, kMaxImageBytes, "image", stop);
    if (!got.error.empty()) return {{}, url + ": " + got.error};
    // An empty fault means the bytes were accepted; only then are they handed over.
    if (const std::string fault = imageFault(got.body); !fault.empty()) return {{}, url + ": " + fault};
    return {std::move(got.body), {}};
}

}  // namespace orchard::platform::ads
