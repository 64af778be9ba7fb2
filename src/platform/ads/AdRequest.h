#pragma once
// What a load asks the network for. Ours carries no keywords, test devices,
// targeting or extras: the house network serves every request alike, so a
// plain AdRequest{} is the whole request.

namespace orchard::platform::ads {

struct AdRequest {};

/// The standard banner size, in density-independent units.
struct AdSize {
    int width = 320;
    int height = 50;
    static constexpr AdSize standardBanner() { return AdSize{320, 50}; }
};

/// The screen edge a banner sits at.
enum class AdPosition { Top, Bottom };

}  // namespace orchard::platform::ads
