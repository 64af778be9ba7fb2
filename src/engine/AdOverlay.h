#pragma once
// The house network's ads over the scene: banners at the top and bottom edges,
// and the open full-screen ad (interstitial or rewarded video) covering the
// whole window and taking every input while it is up. The engine runs both
// halves at the points of its frame order; nothing of the game draws above.

#include "engine/Math.h"
#include "engine/RenderBackend.h"

namespace orchard::platform::ads {
class AdNetwork;
class BannerView;
}  // namespace orchard::platform::ads

namespace orchard::engine {

class AudioBackend;
class Input;

/// Where the ads sit on a screen of `width` × `height` pixels (origin bottom left).
struct AdLayout {
    AdLayout(int width, int height);
    /// A banner of the standard size, scaled with the window width, centred at its edge.
    ScreenRect banner(const platform::ads::BannerView& view) const;
    /// The "Ad" mark on an ad drawn at `ad`: in its top left corner, sized with it.
    static ScreenRect mark(const ScreenRect& ad);
    /// The full-screen ad's card, its close control and the video's progress bar.
    ScreenRect card;
    ScreenRect close;
    ScreenRect progress;
    /// One digit of the countdown beside the close control.
    ScreenRect digit;

    float width;
    float height;
};

/// Before the game's steps: the open full-screen ad's clock advances by
/// `deltaSeconds` and it takes this frame's input (a press on its close
/// control closes it once closable, the back key likewise, a press on the card
/// is a tap on the ad); otherwise the seconds count as play for the network's
/// cap on interstitials, and a press on a banner goes to the banner.
/// Input the ads take is withheld from the game. A rewarded video ticks
/// ("click") at each whole second of its countdown and chimes ("star") at its
/// end, unless the network is muted.
void stepAds(platform::ads::AdNetwork& network, Input& input, AudioBackend& audio, float deltaSeconds,
             const AdLayout& layout);

/// After the scene and the immediate-mode pass: draws the banners, then the
/// open full-screen ad above everything; each ad with the "Ad" mark over its
/// art, so that no creative can pass for a part of the game.
void drawAds(const platform::ads::AdNetwork& network, RenderBackend& render, const AdLayout& layout);

}  // namespace orchard::engine
