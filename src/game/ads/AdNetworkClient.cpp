#include "game/ads/AdNetworkClient.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/Engine.h"
#include "engine/ui/Toast.h"
#include "game/ads/AdController.h"
#include "game/core/GlobalValues.h"
#include "game/session/GameSession.h"
#include "platform/ads/AdNetwork.h"
#include "platform/CharConv.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

namespace orchard::game {
namespace {

using platform::logLine;
using platform::ads::AdPosition;

/// A double as the log shows it: shortest form that reads back the same ("5", "2.5").
std::string formatAmount(double amount) {
    char buffer[32];
    const auto [end, error] = platform::shortestToChars(buffer, buffer + sizeof buffer, amount);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

/// The ad network the app installed (installAds), or null: no ads.
platform::ads::AdNetwork* adNetworkOf(engine::Engine& engine) {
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
    if (network == nullptr) return;
    rewardedVideo = network->rewardBasedVideo();
    rewardedVideo->OnAdLoaded = [this] { onRewardedVideoLoaded(); };
    rewardedVideo->OnAdFailedToLoad = [this](const std::string& message) { onRewardedVideoFailedToLoad(message); };
    rewardedVideo->OnAdOpening = [this] { onRewardedVideoOpened(); };
    rewardedVideo->OnAdStarted = [this] { onRewardedVideoStarted(); };
    rewardedVideo->OnAdRewarded = [this](const platform::ads::Reward& reward) { onRewardedVideoRewarded(reward); };
    rewardedVideo->OnAdClosed = [this] { onRewardedVideoClosed(); };
    rewardedVideo->OnAdLeavingApplication = [this] { onRewardedVideoLeftApplication(); };
    requestRewardedVideo();
}

void AdNetworkClient::onDestroy() {
    for (platform::ads::AdObject* ad : {static_cast<platform::ads::AdObject*>(rewardedVideo.get()),
                                        static_cast<platform::ads::AdObject*>(interstitial.get()),
                                        static_cast<platform::ads::AdObject*>(bannerView1.get()),
                                        static_cast<platform::ads::AdObject*>(bannerView2.get())}) {
        if (ad == nullptr) continue;
        ad->OnAdLoaded = nullptr;
        ad->OnAdFailedToLoad = nullptr;
        ad->OnAdOpening = nullptr;
        ad->OnAdClosed = nullptr;
        ad->OnAdLeavingApplication = nullptr;
    }
    if (rewardedVideo) {
        rewardedVideo->OnAdStarted = nullptr;
        rewardedVideo->OnAdRewarded = nullptr;
    }
}

std::shared_ptr<platform::ads::BannerView> AdNetworkClient::makeBanner(const std::string& unit, AdPosition position,
                                                                       void (AdNetworkClient::*loaded)(),
                                                                       void (AdNetworkClient::*opened)(),
                                                                       void (AdNetworkClient::*closed)()) {
    auto banner = adNetworkOf(engine())->createBannerView(unit, platform::ads::AdSize::Banner(), position);
    banner->OnAdLoaded = [this, loaded] { (this->*loaded)(); };
    banner->OnAdFailedToLoad = [this](const std::string& message) { onBannerFailedToLoad(message); };
    banner->OnAdOpening = [this, opened] { (this->*opened)(); };
    banner->OnAdClosed = [this, closed] { (this->*closed)(); };
    banner->OnAdLeavingApplication = [this] { onBannerLeftApplication(); };
    banner->LoadAd(createAdRequest());
    return banner;
}

void AdNetworkClient::requestBanner1() {
    if (adNetworkOf(engine()) == nullptr) return;
    // The old view is hidden, not destroyed: its owner is gone once it is replaced.
    if (bannerView1) bannerView1->Hide();
    bannerView1 = makeBanner(session(*this).ads.bannerUnit1, AdPosition::Bottom, &AdNetworkClient::onBanner1Loaded,
                             &AdNetworkClient::onBanner1Opened, &AdNetworkClient::onBanner1Closed);
}

void AdNetworkClient::requestBanner2() {
    if (adNetworkOf(engine()) == nullptr) return;
    if (bannerView2) bannerView2->Hide();
    bannerView2 = makeBanner(session(*this).ads.bannerUnit2, AdPosition::Top, &AdNetworkClient::onBanner2Loaded,
                             &AdNetworkClient::onBanner2Opened, &AdNetworkClient::onBanner2Closed);
}

void AdNetworkClient::showBanner1() {
    if (bannerView1) bannerView1->Show();
}

void AdNetworkClient::showBanner2() {
    if (bannerView2) bannerView2->Show();
}

void AdNetworkClient::hideBanner1() {
    if (bannerView1) bannerView1->Hide();
}

void AdNetworkClient::hideBanner2() {
    if (bannerView2) bannerView2->Hide();
}

void AdNetworkClient::requestInterstitial() {
    platform::ads::AdNetwork* network = adNetworkOf(engine());
    if (network == nullptr) return;
    interstitial = network->createInterstitial(session(*this).ads.interstitialUnit);
    interstitial->OnAdLoaded = [this] { onInterstitialLoaded(); };
    interstitial->OnAdFailedToLoad = [this](const std::string& message) { onInterstitialFailedToLoad(message); };
    interstitial->OnAdOpening = [this] { onInterstitialOpened(); };
    interstitial->OnAdClosed = [this] { onInterstitialClosed(); };
    interstitial->OnAdLeavingApplication = [this] { onInterstitialLeftApplication(); };
    interstitial->LoadAd(createAdRequest());
}

void AdNetworkClient::requestRewardedVideo() {
    if (rewardedVideo) rewardedVideo->LoadAd(createAdRequest(), session(*this).ads.videoUnit);
}

platform::ads::AdRequest AdNetworkClient::createAdRequest() const {
    return platform::ads::AdRequest::Builder().Build();
}

bool AdNetworkClient::isInterstitialReady() const { return interstitial && interstitial->IsLoaded(); }

bool AdNetworkClient::isRewardedVideoReady() const { return rewardedVideo && rewardedVideo->IsLoaded(); }

void AdNetworkClient::showInterstitial() {
    if (isInterstitialReady()) {
        interstitial->Show();
    } else {
        logLine("Interstitial is not ready yet.");
    }
}

void AdNetworkClient::showRewardedVideo() {
    if (isRewardedVideoReady()) {
        // The video is heard only while the game's sound is on.
        adNetworkOf(engine())->setApplicationMuted(!session(*this).sound);
        rewardedVideo->Show();
    } else {
        logLine("Reward based video ad is not ready yet.");
    }
}

void AdNetworkClient::onBanner1Loaded() {
    logLine("HandleAdLoaded event received.");
    if (session(*this).ads.hideBanner1OnLoad && bannerView1) bannerView1->Hide();
}

void AdNetworkClient::onBanner2Loaded() {
    logLine("HandleAdLoaded event received.");
    if (session(*this).ads.hideBanner2OnLoad && bannerView2) bannerView2->Hide();
}

void AdNetworkClient::onBanner1Opened() { logLine("HandleAdOpened event received"); }
void AdNetworkClient::onBanner2Opened() { logLine("HandleAdOpened event received"); }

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
    session(*this).ads.interstitialClosed = true;
}

void AdNetworkClient::onInterstitialLeftApplication() { logLine("HandleInterstitialLeftApplication event received"); }

void AdNetworkClient::onRewardedVideoLoaded() { logLine("HandleRewardBasedVideoLoaded event received."); }

void AdNetworkClient::onRewardedVideoFailedToLoad(const std::string& message) {
    logLine("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdNetworkClient::onRewardedVideoOpened() { logLine("HandleRewardBasedVideoOpened event received"); }
void AdNetworkClient::onRewardedVideoStarted() { logLine("HandleRewardBasedVideoStarted event received"); }

void AdNetworkClient::onRewardedVideoRewarded(const platform::ads::Reward& reward) {
    logLine("Rewarded..");
    if (platform::Preferences* stored = preferences()) {
        const int coins = stored->getInt("Coins", 0);
        // A full balance stays full: adding past the top would wrap it negative.
        const int raised = coins > std::numeric_limits<std::int32_t>::max() - kRewardCoins
                               ? std::numeric_limits<std::int32_t>::max()
                               : coins + kRewardCoins;
        stored->setInt("Coins", raised);
    }
    engine::ui::showToast(engine(), "100 Coins Added");
    logLine("HandleRewardBasedVideoRewarded event received for " + formatAmount(reward.amount) + " " + reward.type);
}

void AdNetworkClient::onRewardedVideoClosed() {
    logLine("HandleRewardBasedVideoClosed event received");
    session(*this).ads.rewardedVideoClosed = true;
}

void AdNetworkClient::onRewardedVideoLeftApplication() {
    logLine("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace orchard::game
