#pragma once
// The one full-screen ad on screen (an interstitial or the rewarded video) and
// its clock. Lives on the frame loop: the front end advances it, forwards the
// taps it takes and draws it; the events it raises go through the network's
// event queue like every other ad event.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/AdEventQueue.h"
#include "platform/ads/HouseInventory.h"

namespace orchard::platform::ads {

class AdObject;

struct FullScreenTiming {
    /// Seconds before an interstitial can be closed.
    float interstitialCloseDelay = 3.0f;
    /// Seconds a rewarded video plays; the reward comes at the end.
    float videoSeconds = 6.0f;
    /// What the network reports for a watched video.
    Reward videoReward{"coins", 5};
};

class FullScreenAdView {
public:
    FullScreenAdView(AdEventQueue& events, FullScreenTiming timing) : events_(events), timing_(timing) {}

    /// Puts `ad` on screen (raising opening, and started for a video) and
    /// keeps it alive until the next one opens, so that its events up to the
    /// closed one arrive even when its owner has let it go.
    void open(std::shared_ptr<const AdObject> ad);
    bool isOpen() const { return open_; }
    AdFormat format() const { return format_; }
    const std::string& creative() const { return creative_; }

    /// Game time passes while the ad is up; a video reaching its end raises
    /// the reward and closes.
    void advance(float seconds);
    /// Seconds the ad has been up.
    float elapsed() const { return elapsed_; }
    /// Seconds until an interstitial can be closed, or until a video ends; 0 after.
    float secondsLeft() const;
    /// 0 to 1: how much of the video has played (1 for an interstitial).
    float progress() const;
    /// The close control works: an interstitial after its delay, a video at any time.
    bool closable() const;
    /// A video has played to its end and its reward has been raised.
    bool rewarded() const { return rewarded_; }

    /// The player pressed close: when closable, the ad goes (raising closed).
    void close();
    /// The player tapped the ad itself: it would take them out of the game.
    void tapAd();

private:
    void raise(AdEventKind kind);

    AdEventQueue& events_;
    FullScreenTiming timing_;
    bool open_ = false;
    std::shared_ptr<const AdObject> showing_;
    std::uint64_t target_ = 0;
    AdFormat format_ = AdFormat::Interstitial;
    std::string creative_;
    float elapsed_ = 0;
    bool rewarded_ = false;
};

}  // namespace orchard::platform::ads
