#pragma once
// One texture per sprite, rasterised from assets/sprites/NAME.svg at the
// window's pixel density so that sprites stay sharp at any window size. When the
// density changes every texture is dropped and rasterised again on next use.
// Textures not drawn for a long while (a scene left behind) are dropped too, so
// the cache holds what recent scenes show rather than every sprite ever seen.

#include "frontend_sdl/SdlHandles.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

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
    TextureCache(SDL_Renderer* renderer, std::filesystem::path spritesDir);

    /// Pixels per world unit that textures are rasterised at (positive).
    /// A change drops every cached texture.
    void setPixelsPerUnit(float pixelsPerUnit);
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    /// Sprite `name` is rasterised from `svg` from now on, not from a file; its
    /// texture, and any earlier failure to load it, is dropped.
    void provide(std::string_view name, std::string_view svg);

    /// The sprite's texture, rasterised on first use. Returns null for a sprite
    /// that is missing or unreadable; that is logged once per name.
    /// The pointer stays valid until the next setPixelsPerUnit() change or endFrame().
    const SpriteTexture* get(std::string_view name);
    /// Ends a drawn frame: drops textures not asked for during the last kKeepFrames.
    void endFrame();
    /// Drawn frames a texture is kept without use: 30 s at 60 frames a second,
    /// more in real time, as an unchanged frame is not drawn again.
    static constexpr std::uint64_t kKeepFrames = 1800;
    /// Number of textures held.
    std::size_t size() const { return textures_.size(); }

private:
    const SpriteTexture* load(const std::string& name);
    const SpriteTexture* rasterise(const std::string& name, const std::string& svg, const std::string& origin);

    SDL_Renderer* renderer_;
    std::filesystem::path spritesDir_;
    float pixelsPerUnit_ = 100;
    std::uint64_t frame_ = 0;
    std::map<std::string, SpriteTexture, std::less<>> textures_;
    std::set<std::string, std::less<>> failed_;
    // Kept as text so that a density change can rasterise them again.
    std::map<std::string, std::string, std::less<>> provided_;
};

}  // namespace orchard::sdl
