// The inventory served over HTTP by a real server on loopback (Python's
// standard library server, started by the test): a good manifest, its
// downloaded images, and each failure a network can bring, ending as the
// reason of a failed load.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "InventoryServer.h"
#include "platform/ads/AdImage.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/InventoryFetch.h"

namespace orchard::platform::ads {
namespace {

using test::InventoryServer;

class InventoryFetch : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prepareInventoryFetch();
        server_ = new InventoryServer();
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(server_->running()) << "python3 http server did not start"; }

    static InventoryServer* server_;
};

InventoryServer* InventoryFetch::server_ = nullptr;

constexpr std::chrono::milliseconds kTimeout{5000};

TEST_F(InventoryFetch, ReadsAServedManifest) {
    const InventoryRead read = fetchInventory(server_->url("/house.json"), kTimeout);
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.creatives.size(), 1u);
    EXPECT_EQ(read.creatives[0].image, "ad_winter");
}

struct Failure {
    const char* path;
    const char* reason;
};

// Names each case by its path (escaped), so test names stay the same from build to build.
void PrintTo(const Failure& value, std::ostream* out) { *out << ::testing::PrintToString(std::string(value.path)); }

class InventoryFetchFails : public InventoryFetch, public ::testing::WithParamInterface<Failure> {};

TEST_P(InventoryFetchFails, WithOneLineNamingTheUrl) {
    const std::string url = server_->url(GetParam().path);
    const InventoryRead read = fetchInventory(url, kTimeout);
    EXPECT_EQ(read.error, url + ": " + GetParam().reason);
    EXPECT_TRUE(read.creatives.empty());
}

INSTANTIATE_TEST_SUITE_P(Server, InventoryFetchFails,
                         ::testing::Values(Failure{"/missing.json", "HTTP 404"},
                                           Failure{"/broken.json", "manifest is not JSON"},
                                           Failure{"/huge.json", "manifest larger than 65536 bytes"}));

TEST_F(InventoryFetch, AServerThatNeverAnswersEndsInAFailedLoadAfterTheTimeout) {
    AdNetworkOptions options;
    options.inventory = server_->url("/silent");
    options.loadDelay = std::chrono::milliseconds(0);
    options.fetchTimeout = std::chrono::milliseconds(300);
    AdNetwork network(options);
    auto interstitial = network.createInterstitial("remote");
    std::string reason;
    interstitial->OnAdFailedToLoad = [&reason](const std::string& message) { reason = message; };
    interstitial->LoadAd(AdRequest::Builder().Build());
    network.waitIdle();
    network.dispatchEvents();
    EXPECT_TRUE(reason.starts_with(options.inventory + ": ")) << reason;
    EXPECT_NE(reason.find("imed out"), std::string::npos) << reason;
}

TEST_F(InventoryFetch, ANetworkServesFromAUrlAndReportsA404AsAFailedLoad) {
    AdNetworkOptions options;
    options.inventory = server_->url("/house.json");
    options.loadDelay = std::chrono::milliseconds(0);
    AdNetwork network(options);
    auto served = network.createBannerView("remote", AdSize::Banner(), AdPosition::Bottom);
    served->LoadAd(AdRequest::Builder().Build());
    network.waitIdle();
    network.dispatchEvents();
    EXPECT_EQ(served->creative(), "ad_winter");

    AdNetworkOptions missing = options;
    missing.inventory = server_->url("/gone.json");
    AdNetwork broken(missing);
    auto interstitial = broken.createInterstitial("remote");
    std::string reason;
    interstitial->OnAdFailedToLoad = [&reason](const std::string& message) { reason = message; };
    interstitial->LoadAd(AdRequest::Builder().Build());
    broken.waitIdle();
    broken.dispatchEvents();
    EXPECT_EQ(reason, missing.inventory + ": HTTP 404");
}

/// Loads one interstitial from the manifest at `path` and returns the failed
/// load's reason, or "loaded SPRITE" and the image the event carried.
struct ServedLoad {
    std::string outcome;
    std::string image;
};

ServedLoad loadFrom(const std::string& manifestUrl) {
    AdNetworkOptions options;
    options.inventory = manifestUrl;
    options.loadDelay = std::chrono::milliseconds(0);
    options.fetchTimeout = kTimeout;
    AdNetwork network(options);
    ServedLoad served;
    network.setImageSink([&served](const std::string&, const std::string& svg) { served.image = svg; });
    auto interstitial = network.createInterstitial("remote");
    interstitial->OnAdLoaded = [&served, &interstitial] { served.outcome = "loaded " + interstitial->creative(); };
    interstitial->OnAdFailedToLoad = [&served](const std::string& message) { served.outcome = message; };
    interstitial->LoadAd(AdRequest::Builder().Build());
    network.waitIdle();
    network.dispatchEvents();
    return served;
}

TEST_F(InventoryFetch, DownloadsAnImageNamedRelativeToTheManifest) {
    for (const char* manifest : {"/image/relative.json", "/image/absolute.json"}) {
        const ServedLoad served = loadFrom(server_->url(manifest));
        EXPECT_EQ(served.outcome, "loaded ad_download:spring") << manifest;
        EXPECT_TRUE(served.image.starts_with("<?xml version=\"1.0\"?>")) << manifest;
        EXPECT_NE(served.image.find("width=\"300\" height=\"450\""), std::string::npos) << manifest;
    }
}

struct ImageFailure {
    const char* manifest;
    /// The image URL as the reason names it; a leading '/' is on the server.
    const char* image;
    const char* reason;
};

// Names each case by its manifest, so test names stay the same from build to build.
void PrintTo(const ImageFailure& failure, std::ostream* out) { *out << failure.manifest; }

class ImageFetchFails : public InventoryFetch, public ::testing::WithParamInterface<ImageFailure> {};

TEST_P(ImageFetchFails, AsAFailedLoadNamingTheImage) {
    const std::string image = GetParam().image;
    const std::string url = image.starts_with("/") ? server_->url(image) : image;
    const ServedLoad served = loadFrom(server_->url(GetParam().manifest));
    EXPECT_EQ(served.outcome, url + ": " + GetParam().reason);
    EXPECT_EQ(served.image, "");
}

INSTANTIATE_TEST_SUITE_P(
    Server, ImageFetchFails,
    ::testing::Values(ImageFailure{"/image/missing.json", "/image/cards/gone.svg", "HTTP 404"},
                      ImageFailure{"/image/gif.json", "/image/cards/photo.gif", "image is not SVG"},
                      ImageFailure{"/image/huge.json", "/image/cards/huge.svg", "image larger than 262144 bytes"},
                      ImageFailure{"/image/ftp.json", "ftp://127.0.0.1/cards/spring.svg",
                                   "images are fetched over http or https only"},
                      ImageFailure{"/image/file.json", "file:///etc/hostname",
                                   "images are fetched over http or https only"}));

TEST(ImageFetch, AManifestFileResolvesOnlyAbsoluteUrls) {
    const ImageFetch relative = fetchImage("/srv/ads/house.json", "cards/spring.svg", kTimeout);
    EXPECT_EQ(relative.error, "cards/spring.svg: not a URL that resolves against /srv/ads/house.json");
    const ImageFetch file = fetchImage("/srv/ads/house.json", "file:///etc/hostname", kTimeout);
    EXPECT_EQ(file.error, "file:///etc/hostname: images are fetched over http or https only");
}

struct SvgText {
    const char* text;
    bool svg;
};

// Names each case by its text, with every byte outside printable ASCII as \xNN, so test
// names stay the same from build to build and hold no line breaks.
void PrintTo(const SvgText& value, std::ostream* out) {
    for (const unsigned char c : std::string_view(value.text)) {
        if (c >= 0x20 && c < 0x7f) {
            *out << c;
        } else {
            constexpr char kHex[] = "0123456789ABCDEF";
            *out << "\\x" << kHex[c >> 4] << kHex[c & 0xf];
        }
    }
}

class SvgCheck : public ::testing::TestWithParam<SvgText> {};

TEST_P(SvgCheck, LooksAtTheFirstElement) {
    EXPECT_EQ(looksLikeSvg(GetParam().text), GetParam().svg) << GetParam().text;
}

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
    const InventoryRead read = fetchInventory("ftp://127.0.0.1/x.json", kTimeout);
    EXPECT_TRUE(read.error.starts_with("ftp://127.0.0.1/x.json: ")) << read.error;
}

}  // namespace
}  // namespace orchard::platform::ads
