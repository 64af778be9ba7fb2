// The inventory served over HTTP by a real server on loopback (Python's
// standard library server, started by the test): a good manifest, and each
// failure a network can bring, ending as the reason of a failed load.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/InventoryFetch.h"

namespace orchard::platform::ads {
namespace {

/// The python server as a child process on a pipe: it stops when the pipe closes.
class InventoryServer {
public:
    InventoryServer() {
        const char* root = std::getenv("ORCHARD_SOURCE_DIR");
        const std::string script = std::string(root != nullptr ? root : ".") + "/tests/platform/ads/inventory_server.py";
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            close(toChild[1]);
            close(fromChild[0]);
            execlp("python3", "python3", script.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        input_ = toChild[1];
        FILE* output = fdopen(fromChild[0], "r");
        if (output != nullptr && std::fscanf(output, "%d", &port_) != 1) port_ = 0;
        if (output != nullptr) std::fclose(output);
    }
    ~InventoryServer() {
        if (input_ >= 0) close(input_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    InventoryServer(const InventoryServer&) = delete;
    InventoryServer& operator=(const InventoryServer&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    bool running() const { return port_ > 0; }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int port_ = 0;
};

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
