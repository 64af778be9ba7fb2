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
#include "platform/ads/RewardedVideo.h"

namespace orchard::game {

class AdNetworkClient : public engine::Component {
public:
    /// Coins one watched rewarded video adds.
    static constexpr int kRewardCoins = 100;

    /// Banner 1, at the bottom edge; none until requestBanner1.
    std::shared_ptr<platform::ads::BannerView> bannerView1;
    /// Banner 2, at the top edge; none until requestBanner2.
    std::shared_ptr<platform::ads::BannerView> bannerView2;
    /// The current interstitial; each request replaces it.
    std::shared_ptr<platform::ads::InterstitialAd> interstitial;
    /// The network's single rewarded-video object, taken in the start step.
    std::shared_ptr<platform::ads::RewardedVideo> rewardedVideo;

    static void describe(engine::FieldList<AdNetworkClient>& fields);

    /// Takes the rewarded-video object, attaches its seven handlers and
    /// requests a video, whatever removeAds says.
    void start() override;
    /// Detaches the handlers from the network's objects, which outlive this component.
    void onDestroy() override;

    /// Hides the old view of banner 1 (bottom edge) or 2 (top edge), if any,
    /// and loads a new one for its ad unit. Nothing without an ad network.
    void requestBanner1();
    void requestBanner2();
    /// Shows or hides the banner view if it exists.
    void showBanner1();
    void showBanner2();
    void hideBanner1();
    void hideBanner2();
    /// Replaces the interstitial with a new one and loads it. Nothing without an ad network.
    void requestInterstitial();
    /// Loads the rewarded video again for its ad unit.
    void requestRewardedVideo();
    /// The interstitial exists and has finished loading.
    bool isInterstitialReady() const;
    /// The rewarded video has finished loading.
    bool isRewardedVideoReady() const;
    /// Shows the interstitial if it has loaded, else logs "Interstitial is not ready yet.".
    void showInterstitial();
    /// Shows the rewarded video if it has loaded (heard only while the sound
    /// flag is on), else logs "Reward based video ad is not ready yet.".
    void showRewardedVideo();

    // --- Event handlers (run on the frame loop) ---
    // Each writes its event's log line. A loaded banner is hidden again while
    // the session's hideBanner1OnLoad / hideBanner2OnLoad is set; a closed
    // interstitial or video sets the session's flag for the controller's next request.

    void onBanner1Loaded();
    void onBanner2Loaded();
    void onBanner1Opened();
    void onBanner2Opened();
    void onBannerFailedToLoad(const std::string& message);
    void onBanner1Closed();
    void onBanner2Closed();
    void onBannerLeftApplication();
    void onInterstitialLoaded();
    void onInterstitialFailedToLoad(const std::string& message);
    void onInterstitialOpened();
    void onInterstitialClosed();
    void onInterstitialLeftApplication();
    void onRewardedVideoLoaded();
    void onRewardedVideoFailedToLoad(const std::string& message);
    /// Logs the event; the video now showing has paid nothing yet.
    void onRewardedVideoOpened();
    void onRewardedVideoStarted();
    /// Logs "Rewarded..", adds 100 to the coin balance (held at INT32_MAX rather than
    /// wrapping), shows "100 Coins Added", then logs the reported reward.
    void onRewardedVideoRewarded(const platform::ads::Reward& reward);
    /// Logs the event and asks for a new video; a video closed before it paid
    /// tells the player "Watch the whole video to get 100 coins".
    void onRewardedVideoClosed();
    void onRewardedVideoLeftApplication();

private:
    /// A rewarded video has opened and not yet paid its reward.
    bool videoShowingUnpaid_ = false;

    std::shared_ptr<platform::ads::BannerView> makeBanner(const std::string& unit, platform::ads::AdPosition position,
                                                          void (AdNetworkClient::*loaded)(),
                                                          void (AdNetworkClient::*opened)(),
                                                          void (AdNetworkClient::*closed)());
};

}  // namespace orchard::game
