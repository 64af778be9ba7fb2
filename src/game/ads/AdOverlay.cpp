/*
 * Lays out, steps and draws the ad network's banners and full-screen ad on top of the game.
 * Stepping and drawing each build a fresh `AdLayout` from the current screen size, so the areas
 * that take presses follow the window. An open full-screen ad takes over both paths and returns
 * early, leaving banners and play-time counting for frames without one. The ad's state lives in
 * the network's full-screen view; the overlay holds nothing but a reference to the network.
 */
#include "game/ads/AdOverlay.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/AudioBackend.h"
#include "engine/Input.h"
#include "platform/ads/AdNetwork.h"

namespace orchard::game {
namespace {

using engine::Color;
using engine::ScreenRect;
using engine::Vec2;
using platform::ads::AdFormat;
using platform::ads::AdPosition;

/// The width, in banner units, that the window's width stands for: a 320-unit
/// banner then spans 8/9 of a portrait phone screen at any window size.
constexpr float kScreenUnits = 360.0f;
/// Drawn above every depth a scene component may use.
constexpr int kAdDepth = INT_MIN;

bool inside(const ScreenRect& rect, Vec2 point) {
    return point.x >= rect.x && point.x <= rect.x + rect.width && point.y >= rect.y && point.y <= rect.y + rect.height;
}

}  // namespace

AdLayout::AdLayout(int screenWidth, int screenHeight)
    : width(static_cast<float>(screenWidth)), height(static_cast<float>(screenHeight)) {
    // The card is 2:3, limited by width or height. At 1080 × 1920 the side is min(907.2, 1152) =
    // 907.2 and the card 1360.8 high; at 1920 × 1080 it is 648 by 972, so it still fits.
    const float side = std::min(width * 0.84f, height * 0.6f);
    card = {(width - side) / 2, (height - side * 1.5f) / 2, side, side * 1.5f};
    // Sized from the longer screen side, so turning the screen keeps it the same: 115.2 for 1920,
    // with a margin of 46.08 to the top and right edges.
    const float closeSide = std::max(width, height) * 0.06f;
    close = {width - closeSide * 1.4f, height - closeSide * 1.4f, closeSide, closeSide};
    digit = {close.x - closeSide * 0.9f, close.y, closeSide * 0.6f, closeSide * 0.9f};
    progress = {card.x, card.y - closeSide * 0.6f, card.width, closeSide * 0.25f};
}

ScreenRect AdLayout::banner(const platform::ads::BannerView& view) const {
    // A window 1080 wide gives a scale of 3, so a 320-unit banner is 960 pixels wide and starts at
    // x = 60.
    const float scale = width / kScreenUnits;
    const float bannerWidth = static_cast<float>(view.size().width) * scale;
    const float bannerHeight = static_cast<float>(view.size().height) * scale;
    const float y = view.position() == AdPosition::Top ? height - bannerHeight : 0.0f;
    return {(width - bannerWidth) / 2, y, bannerWidth, bannerHeight};
}

ScreenRect AdLayout::mark(const ScreenRect& ad) {
    // The mark's art is 56 × 32; it takes a fifth of a card's width, or 40 % of a banner's height.
    const float height = std::min(ad.width * 0.2f * 32.0f / 56.0f, ad.height * 0.4f);
    const float inset = height * 0.25f;
    return {ad.x + inset, ad.y + ad.height - inset - height, height * 56.0f / 32.0f, height};
}

ScreenRect AdLayout::bannerMark(const ScreenRect& banner) const {
    const float markHeight = banner.height * 0.4f;
    const float inset = markHeight * 0.25f;
    // The edge is told from the rectangle alone: a banner reaching the screen's top gets its tab
    // below it, any other above.
    const bool atTop = banner.y + banner.height >= height;
    const float y = atTop ? banner.y - markHeight : banner.y + banner.height;
    return {banner.x + inset, y, markHeight * 56.0f / 32.0f, markHeight};
}

bool AdOverlay::holdsGameClock() const { return network_.fullScreen().isOpen(); }

void AdOverlay::step(engine::Input& input, engine::AudioBackend& audio, float frameSeconds,
                     engine::ScreenSize screenSize) {
    const AdLayout layout(screenSize.width, screenSize.height);
    platform::ads::FullScreenAdView& screen = network_.fullScreen();
    if (screen.isOpen()) {
        // Rounded up before and after the advance, so a sound plays when a whole second is
        // crossed: 3.01 to 2.99 goes from 4 to 3 and ticks, while 0.01 to 0 chimes. A long frame
        // crossing several seconds plays one sound.
        const float before = std::ceil(screen.secondsLeft());
        screen.advance(frameSeconds);
        const float after = std::ceil(screen.secondsLeft());
        if (screen.format() == AdFormat::RewardedVideo && after != before && !network_.applicationMuted())
            audio.play(after == 0 ? "star" : "click", false, 1.0f, false);
        const Vec2 at = input.pointerPosition();
        if (input.backWentDown()) screen.close();
        if (input.pointerWentDown()) {
            // Tested before the card, so the close control wins wherever the two overlap.
            if (inside(layout.close, at))
                screen.close();
            else if (inside(layout.card, at))
                screen.tapAd();
        }
        // Comes after the ad has read the input, and also runs on the frame that closes it, so the
        // closing press does not reach the game.
        input.withhold();
        return;
    }
    network_.interstitialPacing().countPlay(frameSeconds);
    if (!input.pointerWentDown()) return;
    for (const auto& banner : network_.bannersOnScreen()) {
        // Only the banner's own rectangle counts; a press on its mark tab stays with the game.
        if (!inside(layout.banner(*banner), input.pointerPosition())) continue;
        network_.tapBanner(*banner);
        input.withhold();
        return;
    }
}

void AdOverlay::draw(engine::RenderBackend& render, engine::ScreenSize screenSize) const {
    const AdLayout layout(screenSize.width, screenSize.height);
    const Color opaque{1, 1, 1, 1};
    const platform::ads::FullScreenAdView& screen = network_.fullScreen();
    if (!screen.isOpen()) {
        for (const auto& banner : network_.bannersOnScreen()) {
            const ScreenRect at = layout.banner(*banner);
            render.drawScreenTexture(banner->creative(), at, opaque, kAdDepth);
            render.drawScreenTexture("ad_mark", layout.bannerMark(at), opaque, kAdDepth);
        }
        return;
    }
    render.drawScreenTexture("fade", {0, 0, layout.width, layout.height}, opaque, kAdDepth);
    ScreenRect card = layout.card;
    if (screen.format() == AdFormat::RewardedVideo) {
        // The video's motion: the card breathes while it plays, and the bar fills.
        const float grow = 1.0f + 0.03f * std::sin(screen.elapsed() * 3.0f);
        // Shifting by half the growth keeps the centre still: at 1.03 a card 907.2 wide gains
        // about 27.2 and moves left by 13.6.
        card = {card.x - card.width * (grow - 1) / 2, card.y - card.height * (grow - 1) / 2, card.width * grow,
                card.height * grow};
        ScreenRect bar = layout.progress;
        // Only the width is scaled, so the bar fills from its left end, and it does not breathe
        // with the card.
        bar.width *= screen.progress();
        render.drawScreenTexture("ad_progress_track", layout.progress, opaque, kAdDepth);
        render.drawScreenTexture("time_bar", bar, opaque, kAdDepth);
    }
    render.drawScreenTexture(screen.creative(), card, opaque, kAdDepth);
    render.drawScreenTexture("ad_mark", AdLayout::mark(card), opaque, kAdDepth);
    const float left = screen.secondsLeft();
    if (left > 0) {
        // Rounded up like the ticks in `step`, so digit and sound change together. It is capped
        // because the countdown has room for one digit: 12.4 shows 9, 0.3 shows 1, and at 0 none
        // is drawn.
        const int digit = std::min(9, static_cast<int>(std::ceil(left)));
        render.drawScreenTexture("digit_" + std::to_string(digit), layout.digit, opaque, kAdDepth);
    }
    const Color closeTint = screen.closable() ? opaque : Color{1, 1, 1, 0.35f};
    render.drawScreenTexture("ad_close", layout.close, closeTint, kAdDepth);
}

}  // namespace orchard::game
