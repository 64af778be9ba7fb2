#pragma once
// The network's single rewarded-video object: loaded with a request and an ad
// unit each time, shown full screen for a fixed length, paying its reward when
// watched to the end.

#include <string>

#include "platform/ads/AdObject.h"
#include "platform/ads/AdRequest.h"

namespace orchard::platform::ads {

class RewardedVideo : public AdObject {
public:
    /// The video began to play.
    std::function<void()> onStarted;
    /// Watched to the end; gets the reward the network reports.
    std::function<void(const Reward& reward)> onRewarded;

    /// Made once by the AdNetwork; reached through AdNetwork::rewardedVideo.
    explicit RewardedVideo(AdNetwork& network);

    void load(const AdRequest& request, const std::string& adUnitId);
    /// Plays the loaded video full screen; does nothing when none is loaded
    /// or another full-screen ad is open.
    void show();

private:
    void deliverOther(const AdEvent& event) override;
};

}  // namespace orchard::platform::ads
