#pragma once
// One texture per sprite, rasterised from assets/sprites/NAME.svg at the
// window's pixel density so that sprites stay sharp at any window size. When the
// density changes every texture is dropped and rasterised again on next use.
// Textures not drawn for a long while (a scene left behind) are dropped too, so
// the cache holds what recent scenes show rather than every sprite ever seen.
//
// Sprites given as text at run time (an ad's downloaded image) are checked as
// downloaded images are (platform/ads/AdImage.h) and rasterised off the frame
// thread at the size they take on screen, never at the size they declare; until
// their texture is ready they draw nothing.

#include "frontend_sdl/SdlHandles.h"
#include "frontend_sdl/SvgRaster.h"
#include "frontend_sdl/SvgRasterWorker.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orchard::sdl {

/// A rasterised sprite. `width`/`height` are its natural size in world units.
struct SpriteTexture {
    TextureHandle texture;
    float width = 0;
    float height = 0;
    /// The texels the drawing fills. The rasteriser keeps the drawing's aspect
    /// in a texture of whole texels, so a side that does not come out whole
    /// ends in a part-covered texel, which stretched across the screen (the
    /// dimming behind a panel) would show as a pale strip; it is left out.
    SDL_Rect content{0, 0, 0, 0};
    std::uint64_t lastUsedFrame = 0;
};

class TextureCache {
public:
    /// `renderer` must outlive the cache; sprites are read from `spritesDir`.
    TextureCache(SDL_Renderer* renderer, std::filesystem::path spritesDir, SvgRasterWorkerOptions rasters = {});

    /// Pixels per world unit that textures are rasterised at (positive).
    /// A change drops every cached texture of a sprite file.
    void setPixelsPerUnit(float pixelsPerUnit);
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    /// Sprite `name` is made from `svg` from now on, not from a file; its
    /// texture, and any earlier failure to load it, is dropped. A text that a
    /// downloaded image may not be is logged and the sprite draws nothing.
    void provide(std::string_view name, std::string_view svg);

    /// The sprite's texture, rasterised on first use. Returns null for a sprite
    /// that is missing or unreadable; that is logged once per name.
    /// `onScreen` is the size in pixels it is drawn at: a provided sprite is
    /// rasterised at that size (else at its natural size at the density, each
    /// side at most 4096), off the frame thread, and again for each size it is
    /// drawn at that differs by more than a tenth; until that texture is ready
    /// another size of it at least half as large stands in, or null.
    /// The pointer stays valid until the next setPixelsPerUnit() change,
    /// takeRasters() or endFrame(), and for a provided sprite its next spriteTexture().
    const SpriteTexture* spriteTexture(std::string_view name, std::optional<PixelSize> onScreen = std::nullopt);
    /// Makes textures of the provided sprites rasterised since the last call,
    /// and logs those that failed. Once a frame, before drawing; true when a
    /// texture changed (the frame must be drawn again).
    bool takeRasters();
    /// Blocks until every provided sprite asked for is rasterised, then takes
    /// them as takeRasters() does (for tests and tools).
    bool finishRasters();
    /// Ends a drawn frame: drops textures not asked for during the last kKeepFrames.
    void endFrame();
    /// Drawn frames a texture is kept without use: 30 s at 60 frames a second,
    /// more in real time, as an unchanged frame is not drawn again.
    static constexpr std::uint64_t kKeepFrames = 1800;
    /// Number of textures held.
    std::size_t size() const;

private:
    /// One size a provided sprite is drawn at, and its texture once rasterised.
    struct Raster {
        PixelSize box;
        /// Of the request for `box`; a result for an older one is dropped.
        std::uint64_t ticket = 0;
        std::optional<SpriteTexture> texture;
        std::uint64_t lastUsedFrame = 0;
    };
    /// A sprite given as text.
    struct Provided {
        std::shared_ptr<const std::string> svg;
        /// Natural size in world units.
        float width = 0;
        float height = 0;
        /// The sizes it is drawn at (a banner and a card may show one image),
        /// at most kRastersPerSprite; the least recently used makes room.
        std::vector<Raster> rasters;
        bool failed = false;
    };
    static constexpr std::size_t kRastersPerSprite = 3;

    const SpriteTexture* load(const std::string& name);
    const SpriteTexture* rasterise(const std::string& name, const std::string& svg, const std::string& origin);
    const SpriteTexture* getProvided(const std::string& name, Provided& sprite, std::optional<PixelSize> onScreen);

    SDL_Renderer* renderer_;
    std::filesystem::path spritesDir_;
    float pixelsPerUnit_ = 100;
    std::uint64_t frame_ = 0;
    std::map<std::string, SpriteTexture, std::less<>> textures_;
    std::set<std::string, std::less<>> failed_;
    // Kept as text so that they can be rasterised again at another size.
    std::map<std::string, Provided, std::less<>> provided_;
    std::uint64_t nextTicket_ = 1;
    SvgRasterWorker rasters_;
};

}  // namespace orchard::sdl
