/*
 * Runs one full-screen ad from open() through advance() to either a finished video or close().
 * State changes are turned into events queued under the ad's id, rather than calls on the ad
 * itself. The format decides what the clock means: the end of a video, or the moment an
 * interstitial becomes closable.
 */
#include "platform/ads/FullScreenAdView.h"

#include <algorithm>

#include "platform/ads/AdObject.h"

namespace orchard::platform::ads {

void FullScreenAdView::open(std::shared_ptr<const AdObject> ad) {
    open_ = true;
    target_ = ad->id();
    format_ = ad->format();
    creative_ = ad->creative();
    // Moved last, since the lines above still read the ad; this also lets go of the previous one.
    showing_ = std::move(ad);
    elapsed_ = 0;
    rewarded_ = false;
    raise(AdEventKind::Opening);
    if (format_ == AdFormat::RewardedVideo) raise(AdEventKind::Started);
}

void FullScreenAdView::advance(float seconds) {
    if (!open_) return;
    // A negative step counts as zero, so the clock never runs backwards.
    elapsed_ += std::max(seconds, 0.0f);
    if (format_ == AdFormat::RewardedVideo && !rewarded_ && elapsed_ >= timing_.videoSeconds) {
        rewarded_ = true;
        AdEvent event{target_, AdEventKind::Rewarded, {}, timing_.videoReward, {}};
        // Queued ahead of the closing event, so the reward comes first.
        events_.push(std::move(event));
        // A finished video goes by itself, so the game's notice of the reward is seen at once.
        open_ = false;
        raise(AdEventKind::Closed);
    }
}

float FullScreenAdView::secondsLeft() const {
    const float length = format_ == AdFormat::RewardedVideo ? timing_.videoSeconds : timing_.interstitialCloseDelay;
    return std::max(length - elapsed_, 0.0f);
}

float FullScreenAdView::progress() const {
    // Also keeps a video of zero length from dividing by zero.
    if (format_ != AdFormat::RewardedVideo || timing_.videoSeconds <= 0) return 1.0f;
    return std::clamp(elapsed_ / timing_.videoSeconds, 0.0f, 1.0f);
}

bool FullScreenAdView::closable() const {
    // A video closed early goes through close(), which raises no reward.
    return open_ && (format_ == AdFormat::RewardedVideo || elapsed_ >= timing_.interstitialCloseDelay);
}

void FullScreenAdView::close() {
    if (!closable()) return;
    open_ = false;
    raise(AdEventKind::Closed);
}

void FullScreenAdView::tapAd() {
    if (open_) raise(AdEventKind::LeftApplication);
}

void FullScreenAdView::raise(AdEventKind kind) {
    AdEvent event;
    event.target = target_;
    event.kind = kind;
    events_.push(std::move(event));
}

}  // namespace orchard::platform::ads
