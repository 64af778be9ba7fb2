/*
 * The shared fixture runs the game headless with an ad network on the house inventory. startApp
 * fills in the session, builds the network and the app, connects them and runs the first frame;
 * the other helpers work on that app and need it to have run. settle, loadScene and tap each end
 * with a step, so a test can check the result straight after the call.
 */
#include "AdsTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/GameObject.h"
#include "engine/Toasts.h"
#include "engine/World.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/InstallAds.h"
#include "game/core/LevelSetup.h"
#include "launch/HeadlessGame.h"
#include "platform/Preferences.h"

namespace orchard::game::test {
namespace {

std::filesystem::path sourceDir() {
    const char* root = std::getenv("ORCHARD_SOURCE_DIR");
    return std::filesystem::path(root != nullptr ? root : ".");
}

}  // namespace

// Counts lines equal to the whole text; a line that merely contains it does not count.
int countLines(const platform::LogCapture& log, const std::string& line) {
    return static_cast<int>(std::count(log.lines().begin(), log.lines().end(), line));
}

AdsTest::AdsTest() = default;

// Defined here, where the types behind the unique_ptr members are complete, as their destruction
// requires.
AdsTest::~AdsTest() = default;

headless::HeadlessApp& AdsTest::startApp(int removeAds, const std::string& scene, bool realScenes) {
    // The session is filled in before the app exists, so the first frame already runs with these
    // values.
    gameSession().ads.removeAds = removeAds;
    gameSession().ads.bannerUnit1 = "house-banner-bottom";
    gameSession().ads.bannerUnit2 = "house-banner-top";
    gameSession().ads.interstitialUnit = "house-interstitial";
    gameSession().ads.videoUnit = "house-video";
    headless::HeadlessOptions options = launch::headlessGame(session_, 1);
    if (!realScenes) options.assetsRoot = sourceDir() / "tests" / "fixtures";
    options.firstScene = scene;
    platform::ads::AdNetworkOptions network;
    network.inventory = sourceDir() / "assets" / "ads" / "house.json";
    network.loadDelay = std::chrono::milliseconds(0);
    network.interstitialSpacing = interstitialSpacing;
    // On a second call the old app has to go before its network is replaced, since its engine was
    // given that network.
    app_.reset();
    network_ = std::make_unique<platform::ads::AdNetwork>(network);
    app_ = std::make_unique<headless::HeadlessApp>(std::move(options));
    installAds(app_->engine(), *network_);
    app_->step();
    return *app_;
}

void AdsTest::settle() {
    network().waitIdle();
    // The finished loads are only queued by now; this frame handles their events.
    app_->step();
}

void AdsTest::loadScene(const std::string& scene) {
    app_->engine().scenes().load(scene);
    // load only asks for the switch; the step carries it out.
    app_->step();
}

AdController& AdsTest::controller() const {
    AdController* current = gameSession().ads.controller.get();
    // Throwing ends the test with a message instead of returning a reference to nothing, as would
    // happen after the advertising object is gone.
    if (current == nullptr) throw std::runtime_error("no ad controller");
    return *current;
}

AdNetworkClient& AdsTest::client() const {
    AdNetworkClient* client = controller().client.get();
    if (client == nullptr) throw std::runtime_error("the controller has no network client");
    return *client;
}

void AdsTest::tap(const engine::ScreenRect& rect) {
    const engine::Vec2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
    // Press and release get a frame each, so the game sees both halves of the tap.
    app_->pressScreen(centre);
    app_->step();
    app_->releaseScreen(centre);
    app_->step();
}

void AdsTest::closeInterstitial() {
    // The close control is not live until the 3 s countdown has run out, so a tap before that
    // would leave the ad open.
    app_->stepSeconds(3.0f);
    tap(AdLayout(540, 960).close);
}

int AdsTest::coins() const { return app_->preferences().getInt("Coins", 0); }

std::string AdsTest::toast() const { return std::string(app_->engine().toasts().current()); }

int AdsTest::countNamed(const std::string& name) const {
    int count = 0;
    // An object whose removal has been requested can still be in the list, so it is left out of
    // the count.
    for (const engine::GameObject* object : app_->world().objects())
        count += object->name() == name && !object->destroyRequested();
    return count;
}

}  // namespace orchard::game::test
