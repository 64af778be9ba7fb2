// The inventory served over HTTP by a real server on loopback (Python's
// standard library server, started by the test): a good manifest, its
// downloaded images, and each failure a network can bring, ending as the
// reason of a failed load.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "InventoryServer.h"
#include "platform/ads/AdImage.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/InventoryFetch.h"

namespace orchard::platform::ads {
namespace {

using test::InventoryServer;

// One server is shared by the tests of a suite, while each test gets a fixture object, and so a
// stop_, of its own.
class InventoryFetch : public ::testing::Test {
protected:
    // GoogleTest also runs this for the suites derived from this fixture, so the server is started
    // and deleted once per suite, and prepareInventoryFetch() has to bear being called more than
    // once.
    static void SetUpTestSuite() {
        prepareInventoryFetch();
        server_ = new InventoryServer();
    }
    static void TearDownTestSuite() {
        delete server_;
        // Cleared so that no stale pointer is left between one suite's teardown and the next one's
        // setup.
        server_ = nullptr;
    }
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // server that did not start.
    void SetUp() override { ASSERT_TRUE(server_->running()) << "python3 http server did not start"; }

    static InventoryServer* server_;
    // Must not be shared between tests: once stopped it stays stopped, and later fetches through
    // it would fail.
    FetchStop stop_;
};

InventoryServer* InventoryFetch::server_ = nullptr;

// An upper bound for requests that the server does answer; reaching it means something hung.
constexpr std::chrono::milliseconds kTimeout{5000};

TEST_F(InventoryFetch, ReadsAServedManifest) {
    const InventoryRead read = fetchInventory(server_->url("/house.json"), kTimeout, stop_);
    // An empty error means success. Fatal, with the size check after it, so that creatives[0] is
    // not read from an empty list.
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.creatives.size(), 1u);
    EXPECT_EQ(read.creatives[0].image, "ad_winter");
}

struct Failure {
    // Path on the test server; the test turns it into the full URL.
    const char* path;
    // The reason without its leading URL, which the test puts in front.
    const char* reason;
};

// Names each case by its path (escaped), so test names stay the same from build to build.
void PrintTo(const Failure& value, std::ostream* out) { *out << ::testing::PrintToString(std::string(value.path)); }

// Uses WithParamInterface because TestWithParam would bring in a second ::testing::Test base
// beside the one from InventoryFetch.
class InventoryFetchFails : public InventoryFetch, public ::testing::WithParamInterface<Failure> {};

TEST_P(InventoryFetchFails, WithOneLineNamingTheUrl) {
    const std::string url = server_->url(GetParam().path);
    const InventoryRead read = fetchInventory(url, kTimeout, stop_);
    // The whole message is compared, so it has to be the URL, a colon and a space, and the reason,
    // with nothing added. A failed read also carries no creatives.
    EXPECT_EQ(read.error, url + ": " + GetParam().reason);
    EXPECT_TRUE(read.creatives.empty());
}

// One failure for each stage of a read: the server's status, the parsing of the body, and the
// limit on its size.
INSTANTIATE_TEST_SUITE_P(Server, InventoryFetchFails,
                         ::testing::Values(Failure{"/missing.json", "HTTP 404"},
                                           Failure{"/broken.json", "manifest is not JSON"},
                                           Failure{"/huge.json", "manifest larger than 65536 bytes"}));

TEST_F(InventoryFetch, AServerThatNeverAnswersEndsInAFailedLoadAfterTheTimeout) {
    AdNetworkOptions options;
    options.inventory = server_->url("/silent");
    options.loadDelay = std::chrono::milliseconds(0);
    // Kept short because waitIdle() below has to sit the whole timeout out.
    options.fetchTimeout = std::chrono::milliseconds(300);
    AdNetwork network(options);
    auto interstitial = network.createInterstitial("remote");
    std::string reason;
    interstitial->onFailedToLoad = [&reason](const std::string& message) { reason = message; };
    interstitial->load(AdRequest{});
    network.waitIdle();
    network.dispatchEvents();
    EXPECT_TRUE(reason.starts_with(options.inventory + ": ")) << reason;
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(reason.find("imed out"), std::string::npos) << reason;
}

TEST_F(InventoryFetch, ANetworkServesFromAUrlAndReportsA404AsAFailedLoad) {
    AdNetworkOptions options;
    options.inventory = server_->url("/house.json");
    options.loadDelay = std::chrono::milliseconds(0);
    AdNetwork network(options);
    auto served = network.createBannerView("remote", AdSize::standardBanner(), AdPosition::Bottom);
    served->load(AdRequest{});
    network.waitIdle();
    network.dispatchEvents();
    EXPECT_EQ(served->creative(), "ad_winter");

    // Same settings with a different manifest, given to a network of its own, so the good
    // inventory read above plays no part in this result.
    AdNetworkOptions missing = options;
    missing.inventory = server_->url("/gone.json");
    AdNetwork broken(missing);
    auto interstitial = broken.createInterstitial("remote");
    std::string reason;
    interstitial->onFailedToLoad = [&reason](const std::string& message) { reason = message; };
    interstitial->load(AdRequest{});
    broken.waitIdle();
    broken.dispatchEvents();
    EXPECT_EQ(reason, missing.inventory + ": HTTP 404");
}

/// Loads one interstitial from the manifest at `path` and returns the failed
/// load's reason, or "loaded SPRITE" and the image the event carried.
struct ServedLoad {
    // Stays empty if neither handler ran, which matches no expected outcome.
    std::string outcome;
    // Stays empty when the sink is not called, as the failure cases expect.
    std::string image;
};

ServedLoad loadFrom(const std::string& manifestUrl) {
    AdNetworkOptions options;
    options.inventory = manifestUrl;
    options.loadDelay = std::chrono::milliseconds(0);
    options.fetchTimeout = kTimeout;
    AdNetwork network(options);
    ServedLoad served;
    // The sink and the handlers write into locals by reference. That works because the load is
    // waited for and dispatched before the function returns.
    network.setImageSink([&served](const std::string&, const std::string& svg) { served.image = svg; });
    auto interstitial = network.createInterstitial("remote");
    // The creative is read inside the handler, so the outcome also shows that it is already set
    // when onLoaded runs.
    interstitial->onLoaded = [&served, &interstitial] { served.outcome = "loaded " + interstitial->creative(); };
    interstitial->onFailedToLoad = [&served](const std::string& message) { served.outcome = message; };
    interstitial->load(AdRequest{});
    network.waitIdle();
    network.dispatchEvents();
    return served;
}

TEST_F(InventoryFetch, DownloadsAnImageNamedRelativeToTheManifest) {
    // Three ways of naming the same picture in a manifest; each has to end in the same sprite and
    // the same image text.
    for (const char* manifest : {"/image/relative.json", "/image/absolute.json", "/image/localhost.json"}) {
        const ServedLoad served = loadFrom(server_->url(manifest));
        EXPECT_EQ(served.outcome, "loaded ad_download:spring") << manifest;
        // The sink is given the SVG's text, XML declaration included, and not a path or a URL.
        EXPECT_TRUE(served.image.starts_with("<?xml version=\"1.0\"?>")) << manifest;
        EXPECT_NE(served.image.find("width=\"300\" height=\"450\""), std::string::npos) << manifest;
    }
}

struct ImageFailure {
    // Path of the manifest on the test server, which itself is served without trouble; the failure
    // comes from the image it names.
    const char* manifest;
    /// The image URL as the reason names it; a leading '/' is on the server.
    const char* image;
    const char* reason;
};

// Names each case by its manifest, so test names stay the same from build to build.
void PrintTo(const ImageFailure& failure, std::ostream* out) { *out << failure.manifest; }

// Built like InventoryFetchFails: the server fixture with the parameter mixed in, which avoids a
// second test base class.
class ImageFetchFails : public InventoryFetch, public ::testing::WithParamInterface<ImageFailure> {};

TEST_P(ImageFetchFails, AsAFailedLoadNamingTheImage) {
    const std::string image = GetParam().image;
    // "/image/cards/gone.svg" gets the server's address in front, while the ftp, file and outside
    // http URLs already are what the reason quotes.
    const std::string url = image.starts_with("/") ? server_->url(image) : image;
    const ServedLoad served = loadFrom(server_->url(GetParam().manifest));
    EXPECT_EQ(served.outcome, url + ": " + GetParam().reason);
    // A failed image must not reach the sink, not even one that was downloaded and then refused
    // for its content.
    EXPECT_EQ(served.image, "");
}

// The cases cover a missing file, a wrong type, the byte limit, URLs refused for their scheme or
// host, and SVGs refused for their size values, element count or nesting. The refusal of plain
// http concerns other machines: images from this loopback server load over it.
INSTANTIATE_TEST_SUITE_P(
    Server, ImageFetchFails,
    ::testing::Values(
        ImageFailure{"/image/missing.json", "/image/cards/gone.svg", "HTTP 404"},
        ImageFailure{"/image/gif.json", "/image/cards/photo.gif", "image is not SVG"},
        ImageFailure{"/image/huge.json", "/image/cards/huge.svg", "image larger than 262144 bytes"},
        ImageFailure{"/image/ftp.json", "ftp://127.0.0.1/cards/spring.svg",
                     "images are fetched over http or https only"},
        ImageFailure{"/image/file.json", "file:///etc/hostname", "images are fetched over http or https only"},
        ImageFailure{"/image/plain_http.json", "http://192.0.2.1/cards/spring.svg",
                     "images over plain http are fetched from this machine only; use https"},
        ImageFailure{"/image/nan.json", "/image/cards/nan.svg",
                     "image needs a width and a height in px, each a finite number above 0, and a "
                     "finite viewBox"},
        ImageFailure{"/image/twice.json", "/image/cards/twice.svg",
                     "image needs a width and a height in px, each a finite number above 0, and a "
                     "finite viewBox"},
        ImageFailure{"/image/shapes.json", "/image/cards/shapes.svg", "image has more than 1000 elements"},
        ImageFailure{"/image/nested.json", "/image/cards/nested.svg", "image must have exactly one <svg> element"}));

TEST_F(InventoryFetch, AnImageDeclaringAVastSizeStillLoads) {
    // Its size on screen is the front end's to choose, not the image's.
    const ServedLoad served = loadFrom(server_->url("/image/vast.json"));
    EXPECT_EQ(served.outcome, "loaded ad_download:spring");
    // The declared width is passed on as written, neither clamped nor rewritten.
    EXPECT_NE(served.image.find("width=\"409600\""), std::string::npos);
}

/// Milliseconds since `start`.
long long millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(InventoryFetch, StopCutsAFetchFromAServerThatNeverAnswersShortAtOnce) {
    const std::string url = server_->url("/silent");
    InventoryRead read;
    // Counted before the thread starts, so the wait below can tell this request from earlier ones.
    // Counted afterwards, it might already include the request and the wait would look for
    // another.
    const int before = server_->silentRequests();
    // The thread writes read, so this thread must not look at it before join().
    std::thread fetching([&] { read = fetchInventory(url, std::chrono::seconds(30), stop_); });
    // Kept and asserted after join(): a fatal assertion returns at once, and destroying a
    // std::thread that is still joinable ends the program.
    const bool waiting = server_->waitForSilentRequest(before);
    const auto stopped = std::chrono::steady_clock::now();
    stop_.stop();
    fetching.join();
    ASSERT_TRUE(waiting) << "the request never reached the server";
    // A hang guard, not a speed figure: without the stop this waits the full 30 s.
    EXPECT_LT(millisecondsSince(stopped), 1000);
    EXPECT_EQ(read.error, url + ": fetch stopped");
    // The same stop_ is used again with a manifest that would otherwise load, so the error can
    // come from nothing but the earlier stop.
    EXPECT_EQ(fetchInventory(server_->url("/house.json"), kTimeout, stop_).error,
              server_->url("/house.json") + ": fetch stopped")
        << "a stopped fetch stays stopped";
}

TEST_F(InventoryFetch, DestroyingTheNetworkCutsItsHungFetchShort) {
    AdNetworkOptions options;
    options.inventory = server_->url("/silent");
    options.loadDelay = std::chrono::milliseconds(0);
    // Long enough that a destructor which waited for the fetch would far exceed the one second
    // allowed below.
    options.fetchTimeout = std::chrono::seconds(30);
    auto network = std::make_unique<AdNetwork>(options);
    auto interstitial = network->createInterstitial("remote");
    const int before = server_->silentRequests();
    interstitial->load(AdRequest{});
    // The request must have arrived before the network goes, or the test would time the dropping
    // of a queued load and not the cutting of a hung fetch.
    ASSERT_TRUE(server_->waitForSilentRequest(before)) << "the worker never reached the server";
    interstitial.reset();
    const auto destroying = std::chrono::steady_clock::now();
    // Runs the destructor here, so the time taken is how long it blocks while its worker is inside
    // the fetch.
    network.reset();
    EXPECT_LT(millisecondsSince(destroying), 1000) << "a hang guard: without the stop this waits the full 30 s";
}

// Needs no server, so it is a plain test with its own FetchStop.
TEST(ImageFetch, AManifestFileResolvesOnlyAbsoluteUrls) {
    FetchStop stop;
    // With a file path as the base, a relative name is refused and not looked up beside the
    // manifest on disk.
    const ImageFetch relative = fetchImage("/srv/ads/house.json", "cards/spring.svg", kTimeout, stop);
    EXPECT_EQ(relative.error, "cards/spring.svg: not a URL that resolves against /srv/ads/house.json");
    // This one is a complete URL and needs no base, so it gets past the first check and is refused
    // for its scheme instead.
    const ImageFetch file = fetchImage("/srv/ads/house.json", "file:///etc/hostname", kTimeout, stop);
    EXPECT_EQ(file.error, "file:///etc/hostname: images are fetched over http or https only");
}

struct SvgText {
    const char* text;
    bool svg;
};

// Names each case by its text, with every byte outside printable ASCII as \xNN, so test
// names stay the same from build to build and hold no line breaks.
void PrintTo(const SvgText& value, std::ostream* out) {
    // Read as unsigned char because a plain char may be signed: a byte such as 0xEF would then be
    // negative, and so would the index c >> 4 below.
    for (const unsigned char c : std::string_view(value.text)) {
        // Printable ASCII runs from the space, 0x20, to 0x7e; 0x7f is a control character and is
        // escaped too.
        if (c >= 0x20 && c < 0x7f) {
            *out << c;
        } else {
            // Each half of the byte picks one digit: 0x89 gives 8 and 9 and prints as \x89.
            constexpr char kHex[] = "0123456789ABCDEF";
            *out << "\\x" << kHex[c >> 4] << kHex[c & 0xf];
        }
    }
}

class SvgCheck : public ::testing::TestWithParam<SvgText> {};

TEST_P(SvgCheck, LooksAtTheFirstElement) {
    EXPECT_EQ(looksLikeSvg(GetParam().text), GetParam().svg) << GetParam().text;
}

// A byte order mark, an XML declaration, comments and a doctype may come before the first element.
// That element's name has to be svg in full, so "<svgx>" fails, as does an svg inside html or
// inside a comment that is not closed.
INSTANTIATE_TEST_SUITE_P(
    Texts, SvgCheck,
    ::testing::Values(SvgText{"<svg width=\"1\"/>", true},
                      SvgText{"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- a -->\n<!DOCTYPE svg>\n<svg>", true},
                      SvgText{"<svgx>", false}, SvgText{"<html><svg></svg></html>", false},
                      SvgText{"\x89PNG\r\n", false}, SvgText{"<!-- never closed <svg>", false}, SvgText{"", false}));

TEST(InventoryUrl, OnlyHttpAndHttpsCount) {
    EXPECT_TRUE(isInventoryUrl("http://a/b.json"));
    EXPECT_TRUE(isInventoryUrl("https://a/b.json"));
    EXPECT_FALSE(isInventoryUrl("file:///etc/passwd"));
    EXPECT_FALSE(isInventoryUrl("/srv/ads.json"));
    FetchStop stop;
    // Calling the fetch directly with such a URL fails as well. The test fixes just the leading
    // URL of the error and leaves the wording open.
    const InventoryRead read = fetchInventory("ftp://127.0.0.1/x.json", kTimeout, stop);
    EXPECT_TRUE(read.error.starts_with("ftp://127.0.0.1/x.json: ")) << read.error;
}

}  // namespace
}  // namespace orchard::platform::ads
