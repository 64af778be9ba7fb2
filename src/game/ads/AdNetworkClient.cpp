/*
 * Creates ads through the engine's ad network, attaches handlers to them and turns their events
 * into log lines, toasts, coins and session flags. Banners and interstitials are new objects on
 * each request, while one rewarded-video object is taken at start and loaded repeatedly. Close
 * handlers request nothing themselves: they set a flag in the session's ad state, and the
 * controller's update makes the next request. The handlers capture this component by raw pointer,
 * so they must be detached before it is destroyed.
 */
#include "game/ads/AdNetworkClient.h"

#include <charconv>
#include <limits>

#include "engine/Engine.h"
#include "engine/ui/Toast.h"
#include "game/ads/AdController.h"
#include "game/session/GameSession.h"
#include "platform/ads/AdNetwork.h"
#include "platform/CharConv.h"
#include "platform/Log.h"

namespace orchard::game {
namespace {

using platform::logLine;
using platform::ads::AdPosition;

/// A double as the log shows it: shortest form that reads back the same ("5", "2.5").
std::string formatAmount(double amount) {
    // The shortest form of a double needs at most 24 characters, as in -1.7976931348623157e+308,
    // so 32 leaves room. The string is built from the range up to `end`, so no terminating zero is
    // needed.
    char buffer[32];
    const auto [end, error] = platform::shortestToChars(buffer, buffer + sizeof buffer, amount);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

/// The ad network the app installed (installAds), or null: no ads.
platform::ads::AdNetwork* adNetworkOf(engine::Engine& engine) {
    // Looked up on each call instead of being kept, so requesting a banner or an interstitial does
    // not depend on this component's start having run. The controller's start can therefore
    // request the first interstitial whichever of the two starts first.
    return engine.services().find<platform::ads::AdNetwork>();
}

}  // namespace

void AdNetworkClient::describe(engine::FieldList<AdNetworkClient>& fields) {
    fields.action("RequestBanner1", &AdNetworkClient::requestBanner1)
        .action("RequestBanner2", &AdNetworkClient::requestBanner2)
        .action("ShowBanner1", &AdNetworkClient::showBanner1)
        .action("ShowBanner2", &AdNetworkClient::showBanner2)
        .action("HideBanner1", &AdNetworkClient::hideBanner1)
        .action("HideBanner2", &AdNetworkClient::hideBanner2)
        .action("RequestInterstitial", &AdNetworkClient::requestInterstitial)
        .action("RequestRewardBasedVideo", &AdNetworkClient::requestRewardedVideo)
        .action("ShowInterstitial", &AdNetworkClient::showInterstitial)
        .action("ShowRewardBasedVideo", &AdNetworkClient::showRewardedVideo);
}

void AdNetworkClient::start() {
    platform::ads::AdNetwork* network = adNetworkOf(engine());
    // With no network `rewardedVideo` stays null, and the request, readiness and show methods for
    // the video all test for that.
    if (network == nullptr) return;
    rewardedVideo = network->rewardedVideo();
    rewardedVideo->onLoaded = [this] { onRewardedVideoLoaded(); };
    rewardedVideo->onFailedToLoad = [this](const std::string& message) { onRewardedVideoFailedToLoad(message); };
    rewardedVideo->onOpening = [this] { onRewardedVideoOpened(); };
    rewardedVideo->onStarted = [this] { onRewardedVideoStarted(); };
    rewardedVideo->onRewarded = [this](const platform::ads::Reward& reward) { onRewardedVideoRewarded(reward); };
    rewardedVideo->onClosed = [this] { onRewardedVideoClosed(); };
    rewardedVideo->onLeavingApplication = [this] { onRewardedVideoLeftApplication(); };
    // Requested last, so every handler is in place before loading can report anything. The
    // handlers stay on this one object, so later requests only need to load it again.
    requestRewardedVideo();
}

void AdNetworkClient::onDestroy() {
    // The casts give the four different pointer types one common base type, so that a single loop
    // can clear the handlers they share. Slots never requested, or left empty without a network,
    // are null and skipped.
    for (platform::ads::AdObject* ad : {static_cast<platform::ads::AdObject*>(rewardedVideo.get()),
                                        static_cast<platform::ads::AdObject*>(interstitial.get()),
                                        static_cast<platform::ads::AdObject*>(bannerView1.get()),
                                        static_cast<platform::ads::AdObject*>(bannerView2.get())}) {
        if (ad == nullptr) continue;
        ad->onLoaded = nullptr;
        ad->onFailedToLoad = nullptr;
        ad->onOpening = nullptr;
        ad->onClosed = nullptr;
        ad->onLeavingApplication = nullptr;
    }
    // These two handlers are attached to the rewarded video alone, so the shared loop does not
    // cover them. A handler added in `start` needs a matching line here or in the loop.
    if (rewardedVideo) {
        rewardedVideo->onStarted = nullptr;
        rewardedVideo->onRewarded = nullptr;
    }
}

// Builds and loads a banner for either slot. The member pointers pick the slot's own loaded,
// opened and closed handlers; failing to load and leaving the application share one handler for
// both. Callers must have checked that a network exists, because it is dereferenced here without a
// test.
std::shared_ptr<platform::ads::BannerView> AdNetworkClient::makeBanner(const std::string& unit, AdPosition position,
                                                                       void (AdNetworkClient::*loaded)(),
                                                                       void (AdNetworkClient::*opened)(),
                                                                       void (AdNetworkClient::*closed)()) {
    auto banner = adNetworkOf(engine())->createBannerView(unit, platform::ads::AdSize::standardBanner(), position);
    banner->onLoaded = [this, loaded] { (this->*loaded)(); };
    banner->onFailedToLoad = [this](const std::string& message) { onBannerFailedToLoad(message); };
    banner->onOpening = [this, opened] { (this->*opened)(); };
    banner->onClosed = [this, closed] { (this->*closed)(); };
    banner->onLeavingApplication = [this] { onBannerLeftApplication(); };
    // The caller stores the view in its slot only after this returns. The loaded handler works on
    // that slot, so it relies on running later, from the frame loop, and not from inside this
    // call.
    banner->load(platform::ads::AdRequest{});
    return banner;
}

void AdNetworkClient::requestBanner1() {
    if (adNetworkOf(engine()) == nullptr) return;
    // The old view is hidden, not destroyed: its owner is gone once it is replaced.
    if (bannerView1) bannerView1->hide();
    bannerView1 = makeBanner(session(*this).ads.bannerUnit1, AdPosition::Bottom, &AdNetworkClient::onBanner1Loaded,
                             &AdNetworkClient::onBanner1Opened, &AdNetworkClient::onBanner1Closed);
}

void AdNetworkClient::requestBanner2() {
    if (adNetworkOf(engine()) == nullptr) return;
    // As with banner 1, the old view must be hidden before the slot is overwritten, since
    // afterwards nothing here can reach it.
    if (bannerView2) bannerView2->hide();
    bannerView2 = makeBanner(session(*this).ads.bannerUnit2, AdPosition::Top, &AdNetworkClient::onBanner2Loaded,
                             &AdNetworkClient::onBanner2Opened, &AdNetworkClient::onBanner2Closed);
}

void AdNetworkClient::showBanner1() {
    if (bannerView1) bannerView1->show();
}

void AdNetworkClient::showBanner2() {
    if (bannerView2) bannerView2->show();
}

void AdNetworkClient::hideBanner1() {
    if (bannerView1) bannerView1->hide();
}

void AdNetworkClient::hideBanner2() {
    if (bannerView2) bannerView2->hide();
}

void AdNetworkClient::requestInterstitial() {
    platform::ads::AdNetwork* network = adNetworkOf(engine());
    if (network == nullptr) return;
    // Each request makes a new object, so all five handlers have to be attached again before
    // loading. Readiness drops back until the new one has loaded, because `isInterstitialReady`
    // asks the current object only.
    interstitial = network->createInterstitial(session(*this).ads.interstitialUnit);
    interstitial->onLoaded = [this] { onInterstitialLoaded(); };
    interstitial->onFailedToLoad = [this](const std::string& message) { onInterstitialFailedToLoad(message); };
    interstitial->onOpening = [this] { onInterstitialOpened(); };
    interstitial->onClosed = [this] { onInterstitialClosed(); };
    interstitial->onLeavingApplication = [this] { onInterstitialLeftApplication(); };
    interstitial->load(platform::ads::AdRequest{});
}

void AdNetworkClient::requestRewardedVideo() {
    // Null before `start` has run or without a network, and then nothing is loaded.
    if (rewardedVideo) rewardedVideo->load(platform::ads::AdRequest{}, session(*this).ads.videoUnit);
}

bool AdNetworkClient::isInterstitialReady() const { return interstitial && interstitial->isLoaded(); }

bool AdNetworkClient::isRewardedVideoReady() const { return rewardedVideo && rewardedVideo->isLoaded(); }

void AdNetworkClient::showInterstitial() {
    if (isInterstitialReady()) {
        interstitial->show();
    } else {
        logLine("Interstitial is not ready yet.");
    }
}

void AdNetworkClient::showRewardedVideo() {
    // Readiness implies that `rewardedVideo` is set, which happens only when `start` found a
    // network. That is why the network is used below without a null test.
    if (isRewardedVideoReady()) {
        // The video is heard only while the game's sound is on.
        adNetworkOf(engine())->setApplicationMuted(!session(*this).sound);
        rewardedVideo->show();
    } else {
        logLine("Reward based video ad is not ready yet.");
    }
}

void AdNetworkClient::onBanner1Loaded() {
    logLine("HandleAdLoaded event received.");
    // Loading finishes some time after the request, and a hide call may have come in between or
    // even before the view existed. The session flag remembers that call and is applied here.
    if (session(*this).ads.hideBanner1OnLoad && bannerView1) bannerView1->hide();
}

void AdNetworkClient::onBanner2Loaded() {
    logLine("HandleAdLoaded event received.");
    if (session(*this).ads.hideBanner2OnLoad && bannerView2) bannerView2->hide();
}

void AdNetworkClient::onBanner1Opened() { logLine("HandleAdOpened event received"); }
void AdNetworkClient::onBanner2Opened() { logLine("HandleAdOpened event received"); }

// Serves both banners, so the log line does not tell which of them failed.
void AdNetworkClient::onBannerFailedToLoad(const std::string& message) {
    logLine("HandleFailedToReceiveAd event received with message: " + message);
}

void AdNetworkClient::onBanner1Closed() { logLine("HandleAdClosed event received"); }
void AdNetworkClient::onBanner2Closed() { logLine("HandleAdClosed event received"); }
void AdNetworkClient::onBannerLeftApplication() { logLine("HandleAdLeftApplication event received"); }

void AdNetworkClient::onInterstitialLoaded() { logLine("HandleInterstitialLoaded event received."); }

void AdNetworkClient::onInterstitialFailedToLoad(const std::string& message) {
    logLine("HandleInterstitialFailedToLoad event received with message: " + message);
}

void AdNetworkClient::onInterstitialOpened() { logLine("HandleInterstitialOpened event received"); }

void AdNetworkClient::onInterstitialClosed() {
    logLine("HandleInterstitialClosed event received");
    // Only a flag is set, because `requestInterstitial` replaces the object whose close handler is
    // running at this moment. The controller makes the request from its own update.
    session(*this).ads.interstitialClosed = true;
}

void AdNetworkClient::onInterstitialLeftApplication() { logLine("HandleInterstitialLeftApplication event received"); }

void AdNetworkClient::onRewardedVideoLoaded() { logLine("HandleRewardBasedVideoLoaded event received."); }

void AdNetworkClient::onRewardedVideoFailedToLoad(const std::string& message) {
    logLine("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdNetworkClient::onRewardedVideoOpened() {
    logLine("HandleRewardBasedVideoOpened event received");
    // Starts the unpaid state that the reward clears and the close reads. Opened, rewarded, closed
    // ends without the hint; opened, closed shows it.
    videoShowingUnpaid_ = true;
}
void AdNetworkClient::onRewardedVideoStarted() { logLine("HandleRewardBasedVideoStarted event received"); }

void AdNetworkClient::onRewardedVideoRewarded(const platform::ads::Reward& reward) {
    logLine("Rewarded..");
    // Must be cleared before the close event arrives, or a player who has been paid would also be
    // told to watch the whole video.
    videoShowingUnpaid_ = false;
    // A full balance stays full: adding past the top would wrap it negative.
    session(*this).coins.add(kRewardCoins);
    // The amount is written out in this text and in the hint shown on an early close, so both must
    // change together with `kRewardCoins`.
    engine::ui::showToast(engine(), "100 Coins Added");
    logLine("HandleRewardBasedVideoRewarded event received for " + formatAmount(reward.amount) + " " + reward.type);
}

void AdNetworkClient::onRewardedVideoClosed() {
    logLine("HandleRewardBasedVideoClosed event received");
    // Set whether or not the video paid, so a new one is loaded after either ending.
    session(*this).ads.rewardedVideoClosed = true;
    // Closing early pays nothing; the player learns why instead of nothing at all.
    if (videoShowingUnpaid_) engine::ui::showToast(engine(), "Watch the whole video to get 100 coins");
    // Reset so that an unpaid showing cannot affect a later close.
    videoShowingUnpaid_ = false;
}

void AdNetworkClient::onRewardedVideoLeftApplication() {
    logLine("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace orchard::game
