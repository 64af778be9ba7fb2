#pragma once
// What a load asks the network for. Ours carries no keywords, test devices,
// targeting or extras: the house network serves every request alike.

namespace orchard::platform::ads {

class AdRequest {
public:
    /// Builds requests; an empty builder gives a plain request.
    class Builder {
    public:
        AdRequest Build() const { return AdRequest{}; }
    };
};

/// The standard banner size, in density-independent units.
struct AdSize {
    int width = 320;
    int height = 50;
    static constexpr AdSize Banner() { return AdSize{320, 50}; }
};

/// The screen edge a banner sits at.
enum class AdPosition { Top, Bottom };

}  // namespace orchard::platform::ads
