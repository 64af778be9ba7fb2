#pragma once
// The house network's cap on interstitials: at most one every so many seconds
// of play, play being the time the game runs with no full-screen ad over it.
// The first of a run waits for the spacing too, so a player meets none before
// playing. An interstitial asked to show inside that time stays loaded and
// unshown, so the first trigger after it has passed shows it. Frame thread only.

namespace orchard::platform::ads {

class InterstitialPacing {
public:
    /// `spacingSeconds` of play between two interstitials; 0 (or less) lifts the cap.
    explicit InterstitialPacing(float spacingSeconds) : spacing_(spacingSeconds) {}

    /// The frame loop counts `seconds` of play (frames with no full-screen ad open).
    void countPlay(float seconds) { sinceLast_ += seconds; }
    /// An interstitial may open now: the spacing has passed since the run began or the last one opened.
    bool allows() const { return sinceLast_ >= spacing_; }
    /// Seconds of play still to go before the next may open; 0 when it may.
    float secondsToNext() const { return allows() ? 0.0f : spacing_ - sinceLast_; }
    /// An interstitial has opened: the count of play starts again.
    void opened() { sinceLast_ = 0; }
    float spacing() const { return spacing_; }

private:
    float spacing_;
    float sinceLast_ = 0;
};

}  // namespace orchard::platform::ads
