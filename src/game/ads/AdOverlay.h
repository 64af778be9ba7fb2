#pragma once
// The house network's ads over the scene: banners at the top and bottom edges,
// and the open full-screen ad (interstitial or rewarded video) covering the
// whole window, taking every input and holding the game's clock while it is
// up. An engine overlay (installed with installAds): the engine steps and
// draws it at the points of its frame order; nothing of the game draws above.

#include "engine/Math.h"
#include "engine/Overlay.h"
#include "engine/RenderBackend.h"

namespace orchard::platform::ads {
class AdNetwork;
class BannerView;
}  // namespace orchard::platform::ads

namespace orchard::game {

/// Where the ads sit on a screen of `width` × `height` pixels (origin bottom left).
struct AdLayout {
    AdLayout(int width, int height);
    /// A banner of the standard size, scaled with the window width, centred at its edge.
    engine::ScreenRect banner(const platform::ads::BannerView& view) const;
    /// The "Ad" mark on a full-screen ad drawn at `ad`: in its top left corner, sized with it.
    static engine::ScreenRect mark(const engine::ScreenRect& ad);
    /// The "Ad" mark of a banner drawn at `banner`: a tab on the banner's inner
    /// edge (below a top banner, above a bottom one) at its left end, so that
    /// it never hides a part of the banner's picture.
    engine::ScreenRect bannerMark(const engine::ScreenRect& banner) const;
    /// The full-screen ad's card, its close control and the video's progress bar.
    engine::ScreenRect card;
    engine::ScreenRect close;
    engine::ScreenRect progress;
    /// One digit of the countdown beside the close control.
    engine::ScreenRect digit;

    float width;
    float height;
};

class AdOverlay final : public engine::Overlay {
public:
    /// `network` is not owned and must outlive the overlay.
    explicit AdOverlay(platform::ads::AdNetwork& network) : network_(network) {}

    /// While a full-screen ad is open.
    bool holdsGameClock() const override;
    /// The open full-screen ad's clock advances by `frameSeconds` and it takes
    /// this frame's input (a press on its close control closes it once
    /// closable, the back key likewise, a press on the card is a tap on the
    /// ad); otherwise the seconds count as play for the network's cap on
    /// interstitials, and a press on a banner goes to the banner. Input the
    /// ads take is withheld from the game. A rewarded video ticks ("click") at
    /// each whole second of its countdown and chimes ("star") at its end,
    /// unless the network is muted.
    void step(engine::Input& input, engine::AudioBackend& audio, float frameSeconds,
              engine::ScreenSize screen) override;
    /// Draws the banners, each with its "Ad" mark beside it, or, while a
    /// full-screen ad is open, that ad alone over an opaque cover: it hides
    /// the whole game, banners included. The full-screen ad carries its mark
    /// over its art, so that no creative can pass for a part of the game.
    void draw(engine::RenderBackend& render, engine::ScreenSize screen) const override;

private:
    platform::ads::AdNetwork& network_;
};

}  // namespace orchard::game
