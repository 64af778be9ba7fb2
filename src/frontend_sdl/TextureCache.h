#pragma once
// One texture per sprite, rasterised from assets/sprites/NAME.svg at the
// window's pixel density so that sprites stay sharp at any window size. When the
// density changes every texture is dropped and rasterised again on next use.

#include "frontend_sdl/SdlHandles.h"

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
    /// The pointer stays valid until the next setPixelsPerUnit() change.
    const SpriteTexture* get(std::string_view name);

private:
    const SpriteTexture* load(const std::string& name);
    const SpriteTexture* rasterise(const std::string& name, const std::string& svg, const std::string& origin);

    SDL_Renderer* renderer_;
    std::filesystem::path spritesDir_;
    float pixelsPerUnit_ = 100;
    std::map<std::string, SpriteTexture, std::less<>> textures_;
    std::set<std::string, std::less<>> failed_;
    // Kept as text so that a density change can rasterise them again.
    std::map<std::string, std::string, std::less<>> provided_;
};

}  // namespace orchard::sdl
