/*
 * Requests, shows and hides banners, interstitials and the rewarded video through the installed ad
 * network, and answers the network's events. A request attaches lambdas bound to this component
 * before it loads the ad, and the outcome comes back through a Handle method, which writes a log
 * line and in some cases hides a banner, pays coins or raises a session flag. Ad units, banner
 * flags and the sound setting come from the session, while the coin balance is in the preferences.
 * start has to run before the video can be used, and onDestroy detaches callbacks that would
 * otherwise call a destroyed component.
 */
#include "game/ads/AdServiceScript.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/Engine.h"
#include "engine/ui/Toast.h"
#include "game/ads/Ads_Script.h"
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
    // Far more room than needed: the shortest form of a double has at most 17 significant digits,
    // plus sign, point and exponent.
    char buffer[32];
    const auto [end, error] = platform::shortestToChars(buffer, buffer + sizeof buffer, amount);
    // end marks where the text stops, as the buffer is not read as a zero-terminated string.
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

/// The ad network the app installed (installAds), or null: no ads.
platform::ads::AdNetwork* adNetworkOf(engine::Engine& engine) {
    // The result can be null at each call. Methods that create ads test it first;
    // ShowRewardBasedVideo relies on the video object having come from a network.
    return engine.services().find<platform::ads::AdNetwork>();
}

}  // namespace

// The strings are the names under which the methods can be called from outside the C++ code, so a
// renamed method should keep its string here.
void AdServiceScript::describe(engine::FieldList<AdServiceScript>& fields) {
    fields.action("RequestBanner1", &AdServiceScript::RequestBanner1)
        .action("RequestBanner2", &AdServiceScript::RequestBanner2)
        .action("ShowBanner1", &AdServiceScript::ShowBanner1)
        .action("ShowBanner2", &AdServiceScript::ShowBanner2)
        .action("HideBanner1", &AdServiceScript::HideBanner1)
        .action("HideBanner2", &AdServiceScript::HideBanner2)
        .action("RequestInterstitial", &AdServiceScript::RequestInterstitial)
        .action("RequestRewardBasedVideo", &AdServiceScript::RequestRewardBasedVideo)
        .action("ShowInterstitial", &AdServiceScript::ShowInterstitial)
        .action("ShowRewardBasedVideo", &AdServiceScript::ShowRewardBasedVideo);
}

void AdServiceScript::start() {
    platform::ads::AdNetwork* network = adNetworkOf(engine());
    // With no network the video pointer stays null, and the video methods below treat that as
    // nothing to load and nothing ready.
    if (network == nullptr) return;
    rewardBasedVideo = network->rewardBasedVideo();
    // Attached ahead of RequestRewardBasedVideo below, so that the first load already reports to
    // this component.
    rewardBasedVideo->OnAdLoaded = [this] { HandleRewardBasedVideoLoaded(); };
    rewardBasedVideo->OnAdFailedToLoad = [this](const std::string& message) {
        HandleRewardBasedVideoFailedToLoad(message);
    };
    rewardBasedVideo->OnAdOpening = [this] { HandleRewardBasedVideoOpened(); };
    rewardBasedVideo->OnAdStarted = [this] { HandleRewardBasedVideoStarted(); };
    rewardBasedVideo->OnAdRewarded = [this](const platform::ads::Reward& reward) {
        HandleRewardBasedVideoRewarded(reward);
    };
    rewardBasedVideo->OnAdClosed = [this] { HandleRewardBasedVideoClosed(); };
    rewardBasedVideo->OnAdLeavingApplication = [this] { HandleRewardBasedVideoLeftApplication(); };
    RequestRewardBasedVideo();
}

// The lambdas hold a plain pointer to this component, and the network can keep the ad objects
// alive after it is gone. Clearing the callbacks stops a late event from calling into freed
// memory.
void AdServiceScript::onDestroy() {
    // The loop works through the common base AdObject, hence the casts; it can reach only the
    // callbacks declared there.
    for (platform::ads::AdObject* ad : {static_cast<platform::ads::AdObject*>(rewardBasedVideo.get()),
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
    // OnAdStarted and OnAdRewarded exist only on the rewarded video, so they are cleared through
    // its own pointer.
    if (rewardBasedVideo) {
        rewardBasedVideo->OnAdStarted = nullptr;
        rewardBasedVideo->OnAdRewarded = nullptr;
    }
}

// Common part of RequestBanner1 and RequestBanner2, which differ in unit, edge and the three
// handlers passed as member pointers. A network must exist when this is called; both callers
// return early without one.
std::shared_ptr<platform::ads::BannerView> AdServiceScript::makeBanner(const std::string& unit, AdPosition position,
                                                                       void (AdServiceScript::*loaded)(),
                                                                       void (AdServiceScript::*opened)(),
                                                                       void (AdServiceScript::*closed)()) {
    auto banner = adNetworkOf(engine())->createBannerView(unit, platform::ads::AdSize::Banner(), position);
    banner->OnAdLoaded = [this, loaded] { (this->*loaded)(); };
    // A failed load and leaving the application go to one handler for both banners, so their log
    // lines do not tell which banner it was.
    banner->OnAdFailedToLoad = [this](const std::string& message) { HandleAdFailedToLoad(message); };
    banner->OnAdOpening = [this, opened] { (this->*opened)(); };
    banner->OnAdClosed = [this, closed] { (this->*closed)(); };
    banner->OnAdLeavingApplication = [this] { HandleAdLeftApplication(); };
    // Loading comes after the last handler is set. The new view is not yet in bannerView1 or
    // bannerView2 at this point, so the loaded handlers count on being called after the caller has
    // stored it.
    banner->LoadAd(createAdRequest());
    return banner;
}

void AdServiceScript::RequestBanner1() {
    if (adNetworkOf(engine()) == nullptr) return;
    // The old view is hidden, not destroyed: its owner is gone once it is replaced.
    if (bannerView1) bannerView1->Hide();
    // Storing the new view releases this component's share in the old one, which is why the old
    // view has to be hidden first: ShowBanner1 and HideBanner1 can no longer reach it.
    bannerView1 = makeBanner(session(*this).ads.bannerID1, AdPosition::Bottom, &AdServiceScript::HandleAdLoaded1,
                             &AdServiceScript::HandleAdOpened1, &AdServiceScript::HandleAdClosed1);
}

void AdServiceScript::RequestBanner2() {
    if (adNetworkOf(engine()) == nullptr) return;
    if (bannerView2) bannerView2->Hide();
    bannerView2 = makeBanner(session(*this).ads.bannerID2, AdPosition::Top, &AdServiceScript::HandleAdLoaded2,
                             &AdServiceScript::HandleAdOpened2, &AdServiceScript::HandleAdClosed2);
}

void AdServiceScript::ShowBanner1() {
    if (bannerView1) bannerView1->Show();
}

void AdServiceScript::ShowBanner2() {
    if (bannerView2) bannerView2->Show();
}

// Hides the present view without touching DontShowOnLoad1, so this call does not decide whether
// the next load arrives hidden.
void AdServiceScript::HideBanner1() {
    if (bannerView1) bannerView1->Hide();
}

void AdServiceScript::HideBanner2() {
    if (bannerView2) bannerView2->Hide();
}

void AdServiceScript::RequestInterstitial() {
    platform::ads::AdNetwork* network = adNetworkOf(engine());
    if (network == nullptr) return;
    // The unit is fixed when the object is created, so each request needs a new one. It replaces
    // an interstitial that is loaded but not yet shown, and isInterReady then answers for the new
    // one.
    interstitial = network->createInterstitial(session(*this).ads.interstitialID);
    interstitial->OnAdLoaded = [this] { HandleInterstitialLoaded(); };
    interstitial->OnAdFailedToLoad = [this](const std::string& message) { HandleInterstitialFailedToLoad(message); };
    interstitial->OnAdOpening = [this] { HandleInterstitialOpened(); };
    interstitial->OnAdClosed = [this] { HandleInterstitialClosed(); };
    interstitial->OnAdLeavingApplication = [this] { HandleInterstitialLeftApplication(); };
    interstitial->LoadAd(createAdRequest());
}

void AdServiceScript::RequestRewardBasedVideo() {
    // The one video object is loaded again for every request, so its unit goes with the load and a
    // changed videoID counts from the next call.
    if (rewardBasedVideo) rewardBasedVideo->LoadAd(createAdRequest(), session(*this).ads.videoID);
}

platform::ads::AdRequest AdServiceScript::createAdRequest() const {
    // Built with no options and used for banners, interstitials and videos alike, so an option
    // added here would apply to all three.
    return platform::ads::AdRequest::Builder().Build();
}

bool AdServiceScript::isInterReady() const { return interstitial && interstitial->IsLoaded(); }

// The pointer is tested first, so this is false, and not a crash, before start or without a
// network.
bool AdServiceScript::checkIsVideoLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

// Showing never starts a load; when the ad is not ready the call ends with the log line and has to
// be made again.
void AdServiceScript::ShowInterstitial() {
    if (isInterReady()) {
        interstitial->Show();
    } else {
        logLine("Interstitial is not ready yet.");
    }
}

void AdServiceScript::ShowRewardBasedVideo() {
    if (checkIsVideoLoaded()) {
        // The video is heard only while the game's sound is on.
        adNetworkOf(engine())->setApplicationMuted(!session(*this).sound);
        // Muting comes first so that the video starts with the right sound: with sound on,
        // setApplicationMuted gets false.
        rewardBasedVideo->Show();
    } else {
        logLine("Reward based video ad is not ready yet.");
    }
}

void AdServiceScript::HandleAdLoaded1() {
    logLine("HandleAdLoaded event received.");
    // Checked at the end of the load, so setting the flag while a banner is still loading keeps it
    // off the screen.
    if (session(*this).ads.DontShowOnLoad1 && bannerView1) bannerView1->Hide();
}

void AdServiceScript::HandleAdLoaded2() {
    logLine("HandleAdLoaded event received.");
    if (session(*this).ads.DontShowOnLoad2 && bannerView2) bannerView2->Hide();
}

void AdServiceScript::HandleAdOpened1() { logLine("HandleAdOpened event received"); }
void AdServiceScript::HandleAdOpened2() { logLine("HandleAdOpened event received"); }

void AdServiceScript::HandleAdFailedToLoad(const std::string& message) {
    logLine("HandleFailedToReceiveAd event received with message: " + message);
}

void AdServiceScript::HandleAdClosed1() { logLine("HandleAdClosed event received"); }
void AdServiceScript::HandleAdClosed2() { logLine("HandleAdClosed event received"); }
void AdServiceScript::HandleAdLeftApplication() { logLine("HandleAdLeftApplication event received"); }

void AdServiceScript::HandleInterstitialLoaded() { logLine("HandleInterstitialLoaded event received."); }

void AdServiceScript::HandleInterstitialFailedToLoad(const std::string& message) {
    logLine("HandleInterstitialFailedToLoad event received with message: " + message);
}

void AdServiceScript::HandleInterstitialOpened() { logLine("HandleInterstitialOpened event received"); }

void AdServiceScript::HandleInterstitialClosed() {
    logLine("HandleInterstitialClosed event received");
    // Set when the ad closes, not when it appears, despite the name. A new request made right here
    // would replace the object whose OnAdClosed is still running.
    session(*this).ads.Interstitial_Shown = true;
}

void AdServiceScript::HandleInterstitialLeftApplication() {
    logLine("HandleInterstitialLeftApplication event received");
}

void AdServiceScript::HandleRewardBasedVideoLoaded() { logLine("HandleRewardBasedVideoLoaded event received."); }

void AdServiceScript::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    logLine("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdServiceScript::HandleRewardBasedVideoOpened() { logLine("HandleRewardBasedVideoOpened event received"); }
void AdServiceScript::HandleRewardBasedVideoStarted() { logLine("HandleRewardBasedVideoStarted event received"); }

void AdServiceScript::HandleRewardBasedVideoRewarded(const platform::ads::Reward& reward) {
    logLine("Rewarded..");
    if (platform::Preferences* stored = preferences()) {
        // A missing key counts as 0. The test below subtracts from the maximum because coins +
        // kRewardCoins could itself overflow: with a reward of 100, a balance of 2147483547
        // reaches the maximum exactly, and anything higher is held there.
        const int coins = stored->getInt("Coins", 0);
        // A full balance stays full: adding past the top would wrap it negative.
        const int raised = coins > std::numeric_limits<std::int32_t>::max() - kRewardCoins
                               ? std::numeric_limits<std::int32_t>::max()
                               : coins + kRewardCoins;
        stored->setInt("Coins", raised);
    }
    // Fixed text, to be kept in step with kRewardCoins; the amount the network reports appears
    // only in the log line below.
    engine::ui::showToast(engine(), "100 Coins Added");
    logLine("HandleRewardBasedVideoRewarded event received for " + formatAmount(reward.amount) + " " + reward.type);
}

void AdServiceScript::HandleRewardBasedVideoClosed() {
    logLine("HandleRewardBasedVideoClosed event received");
    // Raised on every close, with or without a reward; the coins depend on
    // HandleRewardBasedVideoRewarded alone.
    session(*this).ads.Reward_Video_Shown = true;
}

void AdServiceScript::HandleRewardBasedVideoLeftApplication() {
    logLine("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace orchard::game
