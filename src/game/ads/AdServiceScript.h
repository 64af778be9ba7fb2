#pragma once
// The game's side of the ad network: it owns the two banner views, the current
// interstitial and the network's rewarded-video object, makes their requests
// for the ad units of the settings, and handles their events on the frame
// loop, the reward included (100 coins, whatever the network reports).
//
// With no ad network in the engine every request does nothing.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardBasedVideoAd.h"

namespace orchard::game {

class AdServiceScript : public engine::Component {
public:
    /// Coins one watched rewarded video adds.
    static constexpr int kRewardCoins = 100;

    /// Banner 1, at the bottom edge; none until RequestBanner1.
    std::shared_ptr<platform::ads::BannerView> bannerView1;
    /// Banner 2, at the top edge; none until RequestBanner2.
    std::shared_ptr<platform::ads::BannerView> bannerView2;
    /// The current interstitial; each request replaces it.
    std::shared_ptr<platform::ads::InterstitialAd> interstitial;
    /// The network's single rewarded-video object, taken in the start step.
    std::shared_ptr<platform::ads::RewardBasedVideoAd> rewardBasedVideo;

    static void describe(engine::FieldList<AdServiceScript>& fields);

    /// Takes the rewarded-video object, attaches its seven handlers and
    /// requests a video, whatever removeAds says.
    void start() override;
    /// Detaches the handlers from the network's objects, which outlive this component.
    void onDestroy() override;

    void RequestBanner1();
    void RequestBanner2();
    void ShowBanner1();
    void ShowBanner2();
    void HideBanner1();
    void HideBanner2();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    /// A plain request: no keywords, test devices, targeting or extras.
    platform::ads::AdRequest createAdRequest() const;
    /// The interstitial exists and has finished loading.
    bool isInterReady() const;
    bool checkInter() const { return isInterReady(); }
    /// The rewarded video has finished loading.
    bool checkIsVideoLoaded() const;
    /// Shows the interstitial if it has loaded, else logs "Interstitial is not ready yet.".
    void ShowInterstitial();
    /// Shows the rewarded video if it has loaded (heard only while the sound
    /// flag is on), else logs "Reward based video ad is not ready yet.".
    void ShowRewardBasedVideo();

    // --- Event handlers (run on the frame loop) ---

    void HandleAdLoaded1();
    void HandleAdLoaded2();
    void HandleAdOpened1();
    void HandleAdOpened2();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdClosed1();
    void HandleAdClosed2();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    /// Logs "Rewarded..", adds 100 to the coin balance (held at INT32_MAX rather than
    /// wrapping), shows "100 Coins Added", then logs the reported reward.
    void HandleRewardBasedVideoRewarded(const platform::ads::Reward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

private:
    std::shared_ptr<platform::ads::BannerView> makeBanner(const std::string& unit, platform::ads::AdPosition position,
                                                          void (AdServiceScript::*loaded)(),
                                                          void (AdServiceScript::*opened)(),
                                                          void (AdServiceScript::*closed)());
};

}  // namespace orchard::game
